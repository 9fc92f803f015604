/*
 * Builds a program's machine from its host's settings and holds the parts that tie it to the
 * session: registration with the console, child programs, output, input files and random numbers.
 * The constructor registers the process and the destructor removes it. Pending display time is
 * settled before a child starts and before the program leaves the console.
 */
#include "shared/machine/platform.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "shared/machine/dos_path.h"
#include "shared/machine/file_io.h"

namespace parade {

namespace {
Launcher& HostLauncher(const Platform::Host& host) {
  // This runs while the members are being built, so a missing launcher throws before the program
  // is registered.
  if (!host.launcher) throw std::invalid_argument("a platform needs its host's launcher");
  return *host.launcher;
}
}  // namespace

// The parameter is moved from early on, so the later members read host_, which is declared ahead
// of them.
Platform::Platform(Console& console, Host host, std::string_view program_name)
    : console_(console),
      host_(std::move(host)),
      image_buffer_(kImageBufferBytes),
      pacing_(console),
      files_(host_.root),
      locks_(console, host_.root),
      interpreter_(host_.root, HostLauncher(host_), host_.standard_output,
                   [this](std::string_view text) { Print(text, LineEnd::kNone); }),
      printer_(console_, host_.root, host_.program_directory, host_.settings.printer) {
  console_.RegisterProgram(getpid(), program_name);
  const std::uint64_t clock_bits = static_cast<std::uint64_t>(console_.NowMicroseconds());
  random_state_ = static_cast<std::uint32_t>(clock_bits ^ (clock_bits >> 24)) & 0xFFFFFF;
}

Platform::~Platform() {
  pacing_.Settle();
  console_.UnregisterProgram(getpid());
}

void Platform::Shell(std::string_view command_line) {
  pacing_.Settle();
  interpreter_.Run(command_line);
  // A session that ended while the child ran ends its caller too, before it draws again.
  if (console_.Closing()) throw SessionEnded{};
}

void Platform::WriteOutput(std::string_view text) {
  try {
    WriteAll(host_.standard_output, text);
  } catch (const PlatformFailure&) {
  }
}

std::unique_ptr<InputFile> Platform::OpenInputFile(std::string_view file_name) {
  if (!IsBelowDosRoot(file_name)) return InputFile::Open(std::filesystem::path(file_name));
  try {
    // The spelling as written first: one open, where matching names costs a look-up for each
    // component of the path.
    if (auto file = InputFile::OpenBeneath(host_.root, DosPathAsWritten(file_name))) return file;
    // Reached when the name as written opened nothing; this time it is matched against the names
    // in the root.
    return InputFile::OpenBeneath(host_.root, MapDosPathInRoot(host_.root, file_name));
  } catch (const PlatformFailure&) {
    return nullptr;
  }
}

double Platform::Rnd() {
  // The 24-bit generator of the BASIC of the time.
  random_state_ = (random_state_ * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  // The state stays below 2^24, so the result never reaches 1; state 0 is followed by 0xC39EC3,
  // about 0.764.
  return random_state_ / 16777216.0;
}

void Platform::Randomize(double start_value) {
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof start_value);
  std::memcpy(&bits, &start_value, sizeof bits);
  // Folds the double's bit pattern into 24 bits: 1.0 is 0x3FF0000000000000 and gives 0x003FF0.
  random_state_ = static_cast<std::uint32_t>((bits >> 24) ^ (bits >> 48) ^ bits) & 0xFFFFFFu;
}

}  // namespace parade
