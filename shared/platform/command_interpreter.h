#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace parade {

// Our own COMMAND.COM: splits a command line into blank-separated words, takes ">NUL" and
// ">file" redirection (also attached to the last word), runs the built-in TYPE, and starts
// every other program with posix_spawn and an argument vector, never through a shell.
// Programs are found by name in the program directory, then in the root, with or without
// ".EXE", in any case. A missing program prints "Bad command or file name" and returns.
class CommandInterpreter {
 public:
  // screen_output receives what the interpreter itself prints when nothing is redirected
  // (TYPE's text, its messages); started programs inherit standard output unless redirected.
  CommandInterpreter(std::filesystem::path root, std::filesystem::path program_directory,
                     std::function<void(std::string_view)> screen_output);

  // Runs the command line and waits for it to end. The started program's exit status is not
  // examined; only a failure to start it for a reason other than its absence is a failure.
  void Run(std::string_view command_line);

 private:
  std::filesystem::path root_;
  std::filesystem::path program_directory_;
  std::function<void(std::string_view)> screen_output_;
};

}  // namespace parade
