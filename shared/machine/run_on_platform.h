#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "shared/machine/platform.h"

namespace parade {

// A program's run function: the arguments are those after the program name; it returns the
// program's exit status.
using ProgramRun = int (*)(Platform& platform, std::span<char* const> arguments);
// A program whose exit status is always 0.
using ProgramBody = void (*)(Platform& platform, std::span<char* const> arguments);

// Runs the program on a platform made for it: a failure ends in the installed trap or, before
// one is installed, in a one-line message. Returns the exit status. A session that ends goes
// on up as SessionEnded.
int RunOnPlatform(Platform& platform, std::string_view program_name,
                  const std::function<int(Platform&, std::span<char* const>)>& run,
                  std::span<char* const> arguments);

}  // namespace parade
