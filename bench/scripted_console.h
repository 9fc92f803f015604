#pragma once

#include "shared/machine/console.h"

namespace parade::bench {

// A console as the harness gives a program: scripted, fast, on a virtual clock that starts on
// a school morning (2024-03-04 10:00 UTC).
inline ConsoleOptions ScriptedConsoleOptions() {
  ConsoleOptions options;
  options.virtual_clock = true;
  options.start_time_us = 1'709'546'400'000'000;
  options.scripted = true;
  options.fast_pacing = true;
  return options;
}

}  // namespace parade::bench
