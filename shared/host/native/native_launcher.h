#pragma once

#include <filesystem>

#include "shared/host/in_place_launcher.h"
#include "shared/machine/launcher.h"
#include "shared/machine/platform.h"

namespace parade {

// The programs an executable carries, run in place on its console when a command line names
// them and the program directory holds them (as the package installs them all together): the
// picture loader starts for every picture, and a process of its own costs more than the
// picture.
struct CarriedPrograms {
  Console* console = nullptr;
  std::span<const InPlaceProgram> programs{};
};

// Starts a program as a process of its own, found in the program directory, then in the
// root, with or without ".EXE", in any case; a carried one runs in place.
class NativeLauncher : public Launcher {
 public:
  NativeLauncher(std::filesystem::path root, std::filesystem::path program_directory,
                 Settings settings = {}, CarriedPrograms carried = {});
  bool Launch(const std::string& name, const std::vector<std::string>& arguments,
              int output) override;

 private:
  std::filesystem::path root_;
  std::filesystem::path program_directory_;
  Settings settings_;
  CarriedPrograms carried_;
};

// What this machine hands a program: the root, the program directory and the settings, and the
// native launcher for its command lines.
Platform::Host NativeHost(std::filesystem::path root, std::filesystem::path program_directory,
                          Settings settings, CarriedPrograms carried = {});

}  // namespace parade
