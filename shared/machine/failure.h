#pragma once

namespace parade {

// The failure numbers a user of the original saw on the error screen.
namespace failure {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kDeviceFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kBadFileNameOrNumber = 52;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kFileAlreadyExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kBadRecordNumber = 63;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kPathFileAccessError = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace failure

// Thrown by every platform operation that fails; the program's entry catches it and, once the
// failure trap is installed, shows the error screen. Nothing recovers from it.
struct PlatformFailure {
  int number;
};

[[noreturn]] void Fail(int number);

// The failure number a DOS program would have seen for a host errno value.
int FailureNumberFromErrno(int error_number);

// Fails with the number for errno as it stands now.
[[noreturn]] void FailFromErrno();

}  // namespace parade
