#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "shared/machine/launcher.h"

namespace parade {

// Our own COMMAND.COM: splits a command line into blank-separated words, takes ">NUL" and
// ">file" redirection (also attached to the last word), runs the built-in TYPE, and starts
// every other program through its launcher with an argument vector, never through a shell. A
// program named with ".EXE" or a DOS folder is named without them; a missing one prints "Bad
// command or file name" and returns.
class CommandInterpreter {
 public:
  // screen_output receives what the interpreter itself prints when nothing is redirected
  // (TYPE's text, its messages); started programs write to standard_output unless redirected.
  CommandInterpreter(std::filesystem::path root, Launcher& launcher, int standard_output,
                     std::function<void(std::string_view)> screen_output);

  // Runs the command line and waits for it to end. The started program's exit status is not
  // examined; only a failure to start it for a reason other than its absence is a failure.
  void Run(std::string_view command_line);

 private:
  std::filesystem::path root_;
  Launcher& launcher_;
  int standard_output_;
  std::function<void(std::string_view)> screen_output_;
};

}  // namespace parade
