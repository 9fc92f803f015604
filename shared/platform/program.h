#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "shared/platform/platform.h"

namespace parade {

// A program's run function: the arguments are those after the program name; it returns the
// program's exit status.
using ProgramRun = int (*)(Platform& platform, std::span<char* const> arguments);
// A program whose exit status is always 0.
using ProgramBody = void (*)(Platform& platform, std::span<char* const> arguments);

// Whether a program cannot do without the root (C:\Parade\) or, like the picture loader used
// as a viewer, runs without one on the default settings.
enum class RootUse { kRequired, kOptional };

// The whole life of one program: finds the session's console in the environment or creates
// one (starting the window when a display is there), reads the root and its settings, runs
// the body and turns a failure into the installed trap or, before one is installed, into a
// one-line message. Returns the exit status.
int RunProgram(int argc, char** argv, std::string_view program_name, ProgramRun run,
               RootUse root_use = RootUse::kRequired);
int RunProgram(int argc, char** argv, std::string_view program_name, ProgramBody body,
               RootUse root_use = RootUse::kRequired);

// Runs the program on a platform made for it: a failure ends in the installed trap or, before
// one is installed, in a one-line message. Returns the exit status. A session that ends goes
// on up as SessionEnded.
int RunOnPlatform(Platform& platform, std::string_view program_name,
                  const std::function<int(Platform&, std::span<char* const>)>& run,
                  std::span<char* const> arguments);

}  // namespace parade
