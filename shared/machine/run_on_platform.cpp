/*
 * Runs a program's function and turns a PlatformFailure into exit status 1; other exceptions pass
 * on to the caller.
 */
#include "shared/machine/run_on_platform.h"

#include <cstdio>
#include <string>

namespace parade {

int RunOnPlatform(Platform& platform, std::string_view program_name,
                  const std::function<int(Platform&, std::span<char* const>)>& run,
                  std::span<char* const> arguments) {
  try {
    return run(platform, arguments);
  } catch (const PlatformFailure& failure) {
    // Asked for only after the failure, so that a trap installed by run itself is found.
    if (FailureTrap trap = platform.failure_trap()) {
      trap(platform, failure.number);
    } else {
      const std::string message =
          std::string(program_name) + ": fout " + std::to_string(failure.number) + "\n";
      std::fputs(message.c_str(), stderr);
    }
    return 1;
  }
}

}  // namespace parade
