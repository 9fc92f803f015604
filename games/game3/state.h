#pragma once

#include <array>
#include <string>

namespace parade::game3 {

inline constexpr int kSignCount = 12;  // one round each
inline constexpr int kReelCount = 3;

// What game 3 "Je moet hier..." keeps: a jackpot of three reels of mandatory signs, twelve
// rounds.
struct State {
  std::string Signs;                             // the letters "a".."l" in the order they are asked
  std::array<std::string, kSignCount> Meanings;  // meaning i belongs to letter Signs[i]
  int Round = 0;                                 // 1..12; 0 before the first round
  char Target = 0;                               // the letter looked for in this round
  std::string Reels = "abc";                     // the sign on reel 1, 2 and 3
  std::string Fixed = "000";                     // "1": the pupil fixed that reel
  int Spins = 0;  // spins of this round that ended with no reel fixed
  int Turns = 0;  // spins in the whole game
  int Correct = 0;
  int Wrong = 0;
};

}  // namespace parade::game3
