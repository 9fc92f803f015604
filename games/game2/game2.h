#pragma once

#include <array>
#include <span>
#include <string>

#include "games/games.h"
#include "shared/gameframe/gameframe.h"
#include "shared/machine/platform.h"

namespace parade {

// Game 2, "Je mag hier niet...": eight covered meaning squares and eight covered sign squares;
// each turn the pupil opens one of each, and a sign beside its meaning stays open.
struct Game2State {
  GameProgram program;
  // Position p is entry p - 1: the meaning number on meaning square p, then the sign number
  // on sign square p. The two sets of squares are unrelated.
  std::array<std::string, 8> Cells;
  // "1" at position p: that square is open for good.
  std::string MeaningOpen = "00000000";
  std::string SignOpen = "00000000";
  int MeaningCursor = 1;
  int SignCursor = 1;
  int Turns = 1;      // the turn being played
  int OpenCount = 0;  // 2 for every pair found
};

}  // namespace parade
