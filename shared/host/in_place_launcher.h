#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/machine/platform.h"
#include "shared/machine/run_on_platform.h"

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
// platform of its own (program state, error trace, image buffer, files): nothing of the
// caller's changes. A program that is not in the table is not there.
class InPlaceLauncher : public Launcher {
 public:
  // The root, program directory and settings every program runs with.
  InPlaceLauncher(Console& console, std::filesystem::path root,
                  std::filesystem::path program_directory, Settings settings,
                  std::span<const InPlaceProgram> programs);
  InPlaceLauncher(const InPlaceLauncher&) = delete;
  InPlaceLauncher& operator=(const InPlaceLauncher&) = delete;
  bool Launch(const std::string& name, const std::vector<std::string>& arguments,
              int output) override;
  // The host of the programs it runs, for a platform that starts programs through it. It must
  // not outlive this launcher.
  Platform::Host host() const;
  // The state of each program it runs now, the one it started first first.
  const std::vector<const ProgramState*>& running() const { return running_; }

 private:
  Console& console_;
  Platform::Host host_;
  std::span<const InPlaceProgram> programs_;
  std::vector<const ProgramState*> running_;
};

}  // namespace parade
