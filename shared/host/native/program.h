#pragma once

#include <span>
#include <string_view>

#include "shared/host/in_place_launcher.h"
#include "shared/machine/run_on_platform.h"

namespace parade {

// Whether a program cannot do without the root (C:\Parade\) or, like the picture loader used
// as a viewer, runs without one on the default settings.
enum class RootUse { kRequired, kOptional };
// Whether a program prints: the print queue of the settings must then be there at its start.
enum class PrinterUse { kNone, kPrints };

struct ProgramOptions {
  RootUse root_use = RootUse::kRequired;
  // The programs this executable carries (CarriedPrograms in native_launcher.h).
  std::span<const InPlaceProgram> carried{};
  PrinterUse printer_use = PrinterUse::kNone;
};

// The whole life of one program as a process of this machine: finds the session's console in
// the environment or creates one (starting the window when a display is there), reads the root
// and its settings (and, for a program that prints, checks the print queue), runs the body and
// turns a failure into the installed trap or, before one is installed, into a one-line message.
// Returns the exit status.
int RunProgram(int argc, char** argv, std::string_view program_name, ProgramRun run,
               ProgramOptions options = {});
int RunProgram(int argc, char** argv, std::string_view program_name, ProgramBody body,
               ProgramOptions options = {});

}  // namespace parade
