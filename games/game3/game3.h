#pragma once

#include <array>
#include <span>
#include <string>

#include "games/games.h"
#include "shared/gameframe/gameframe.h"
#include "shared/machine/platform.h"

namespace parade {

inline constexpr int kSignCount = 12;

// The jackpot of stall 3: three reels of mandatory signs, twelve rounds.
struct JackpotState {
  GameProgram program;
  std::string signs;                             // the letters "a".."l" in the order they are asked
  std::array<std::string, kSignCount> meanings;  // meaning i belongs to letter signs[i]
  int round = 0;                                 // 1..12; 0 before the first round
  char target = 0;                               // the letter looked for in this round
  std::string reels = "abc";                     // the sign on reel 1, 2 and 3
  std::string fixed = "000";                     // "1": the pupil fixed that reel
  int spins = 0;  // spins of this round that ended with no reel fixed
  int turns = 0;  // spins in the whole game
  int correct = 0;
  int wrong = 0;
};

// INT(RND * n) + 1: a whole number 1..n, each equally likely.
int RandomDraw(Platform& platform, int n);

// The machine and its reels (jackpot.cpp). Reels count from 1.
void ShowReel(Platform& platform, int reel, char letter);
void ReelFrame(Platform& platform, int reel, int colour);
void DrawJackpot(Platform& platform);
void ShowQuestion(Platform& platform, const JackpotState& state);
void SpinReels(Platform& platform, JackpotState& state);
void RevealReels(Platform& platform, JackpotState& state);
void ChooseReels(Platform& platform, JackpotState& state);
// Judges the fixed reels, counts the round right or wrong and shows its box.
void JudgeRound(Platform& platform, JackpotState& state);

// The explanation pages with their demonstration (explanation.cpp).
void ExplanationPages(Platform& platform, JackpotState& state);

}  // namespace parade
