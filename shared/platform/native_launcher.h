#pragma once

#include <filesystem>

#include "shared/platform/launcher.h"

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

}  // namespace parade
