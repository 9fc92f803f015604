#pragma once

#include "tests/support/program_run.h"

namespace parade::testing {

// WDSPEL0 under the harness, its screens held against the golden images of tests/main.
class MainRun : public ProgramRun {
 protected:
  MainRun() : ProgramRun(PARADE_GOLDEN_DIR) {}
};

}  // namespace parade::testing
