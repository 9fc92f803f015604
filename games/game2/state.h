#pragma once

#include <array>
#include <string>

namespace parade::game2 {

inline constexpr int kPairCount = 8;
inline constexpr int kAllPairsOpen = 2 * kPairCount;

// What game 2 "Je mag hier niet..." keeps: eight covered meaning squares and eight covered
// sign squares; each turn the pupil opens one of each, and a sign beside its meaning stays
// open.
struct State {
  // Position p is entry p - 1: the meaning number on meaning square p, then the sign number
  // on sign square p. The two sets of squares are unrelated.
  std::array<std::string, kPairCount> Cells;
  // "1" at position p: that square is open for good.
  std::string MeaningOpen = "00000000";
  std::string SignOpen = "00000000";
  int MeaningCursor = 1;
  int SignCursor = 1;
  int Turns = 1;      // the turn being played
  int OpenCount = 0;  // 2 for every pair found
};

}  // namespace parade::game2
