#pragma once

#include "tests/support/program_run.h"

namespace parade::testing {

// WDSPEL0 under the harness, its screens held against the golden images of tests/main.
class MainRun : public ProgramRun {
 protected:
  MainRun() : ProgramRun(PARADE_GOLDEN_DIR) {}
};

// From the main menu to the printout of the first pupil's overview, the printer said to be
// ready: a script for Play.
inline constexpr const char* kPrintTheFirstPupil = R"(
key 2
key W
key 1
key 1
key j
key p
key j
)";

}  // namespace parade::testing
