#pragma once

#include <string>
#include <vector>

namespace parade {

// Starts the program a command line names and waits for it to end. The command interpreter
// has one: the native one starts a process, the in-place one calls the program's run
// function on the same console.
class Launcher {
 public:
  virtual ~Launcher() = default;
  // name is a plain program name without ".EXE", in the spelling of the command line; the
  // arguments follow it. The program's standard output goes to the descriptor output. False
  // when there is no such program.
  virtual bool Launch(const std::string& name, const std::vector<std::string>& arguments,
                      int output) = 0;
};

}  // namespace parade
