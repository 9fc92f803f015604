/*
 * Checks how host errno values become DOS failure numbers, first as a plain lookup and then
 * through the call that reads errno itself and throws.
 */
#include "shared/machine/failure.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace parade {
namespace {

TEST(FailureTest, HostErrorsGiveTheNumbersDosGave) {
  const struct {
    int error;
    int number;
  } cases[] = {
      {ENOENT, failure::kFileNotFound},
      {ENOTDIR, failure::kPathNotFound},
      {EEXIST, failure::kFileAlreadyExists},
      {ENOSPC, failure::kDiskFull},
      {EDQUOT, failure::kDiskFull},
      {EACCES, failure::kPermissionDenied},
      {EROFS, failure::kPermissionDenied},
      {EISDIR, failure::kPathFileAccessError},
      {EIO, failure::kDeviceIoError},
      {ENXIO, failure::kDiskNotReady},
      {ENAMETOOLONG, failure::kBadFileNameOrNumber},
  };
  // The errno value is streamed because all rows share this one expectation.
  for (const auto& c : cases) EXPECT_EQ(FailureNumberFromErrno(c.error), c.number) << c.error;
}

TEST(FailureTest, FailFromErrnoThrowsTheNumberOfErrno) {
  // Set directly before the call, since other library calls may change errno.
  errno = ENOSPC;
  try {
    FailFromErrno();
  } catch (const PlatformFailure& failure) {
    EXPECT_EQ(failure.number, failure::kDiskFull);
    return;
  }
  ADD_FAILURE() << "no failure thrown";
}

}  // namespace
}  // namespace parade
