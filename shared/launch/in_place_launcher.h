#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/platform/platform.h"
#include "shared/platform/program.h"

namespace parade {

// A program that can run in place: its name as DOS spells it in upper case, and its run
// function.
class InPlaceProgram {
 public:
  constexpr InPlaceProgram(std::string_view name, ProgramRun run) : name_(name), run_(run) {}
  constexpr InPlaceProgram(std::string_view name, ProgramBody body) : name_(name), body_(body) {}

  std::string_view name() const { return name_; }
  int Run(Platform& platform, std::span<char* const> arguments) const;

 private:
  std::string_view name_;
  ProgramRun run_ = nullptr;
  ProgramBody body_ = nullptr;
};

// Starts a program by calling its run function in this process, on the same console, with a
// platform (program state, image buffer, files) and an error trace of its own; the caller's
// trace is given back when it ends. A program that is not in the table is not there.
class InPlaceLauncher : public Launcher {
 public:
  // host: the root, program directory and settings every program runs with.
  InPlaceLauncher(Console& console, Platform::Host host, std::span<const InPlaceProgram> programs);
  bool Launch(const std::string& name, const std::vector<std::string>& arguments,
              int output) override;

 private:
  Console& console_;
  Platform::Host host_;
  std::span<const InPlaceProgram> programs_;
};

}  // namespace parade
