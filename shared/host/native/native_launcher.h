#pragma once

#include <filesystem>

#include "shared/machine/launcher.h"
#include "shared/machine/platform.h"

namespace parade {

// Starts a program as a process of its own, found in the program directory, then in the
// root, with or without ".EXE", in any case.
class NativeLauncher : public Launcher {
 public:
  NativeLauncher(std::filesystem::path root, std::filesystem::path program_directory);
  bool Launch(const std::string& name, const std::vector<std::string>& arguments,
              int output) override;

 private:
  std::filesystem::path root_;
  std::filesystem::path program_directory_;
};

// What this machine hands a program: the root, the program directory and the settings, and the
// native launcher for its command lines.
Platform::Host NativeHost(std::filesystem::path root, std::filesystem::path program_directory,
                          Settings settings);

}  // namespace parade
