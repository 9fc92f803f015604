#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "shared/machine/platform.h"
#include "tests/support/predicted_draws.h"
#include "tests/support/program_run.h"

namespace parade::testing {

// WDSPEL3 under the harness, its screens held against the golden images of tests/game3.
class Game3Run : public ProgramRun {
 protected:
  Game3Run() : ProgramRun(PARADE_GOLDEN_DIR) {}
};

// The random draws of a game started at 10:00:00.
class Draws : public PredictedDraws {
 public:
  int Next(int n) { return Draw(n); }
  // The order of the signs after the game's shuffle: swap i with a random j, i = 1..12.
  std::string Shuffle();
};

// Keys of a pupil. The start: the space bar, then "n" to the explanation.
inline const std::string kStart = "key space\nkey n\n";
inline const std::string kGoOn = "key space\n";
inline const std::string kStop = "key s\nkey j\n";
// One round: the space bar starts the machine; for each spin the space bar stops it, the
// reels of the text are fixed and the space bar confirms ("" spins again).
std::string Round(std::initializer_list<std::string> spins);
// A reel number as a key text.
std::string Reel(int reel);

}  // namespace parade::testing
