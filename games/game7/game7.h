#pragma once

#include <span>
#include <string>
#include <string_view>

#include "games/games.h"
#include "shared/gameframe/gameframe.h"
#include "shared/machine/platform.h"

namespace parade {

inline constexpr int kPoleSigns = 12;
inline constexpr int kPoleTurns = 10;
inline constexpr int kCombinationsToFind = 5;

// What the pole game keeps while it runs.
struct PoleGame {
  GameProgram program;
  int Upper = 1;  // the sign chosen, or under the cursor, for the upper place
  int Lower = 0;  // the same for the lower place; 0 while the upper sign is chosen
  int Turns = 0;
  int Correct = 0;
  int Wrong = 0;
  std::string HadCombos;  // "*ul*lu*" for every combination had, in both orders
};

// The signs: their letters in the combination records, meanings and why pairs cannot stand.
char SignLetter(int k);
const std::string& SignMeanings(int k);
const char* SignCode(int k);
// The reason why lower cannot stand under upper; empty when the two can stand together.
std::string_view PoleRules(int upper, int lower);

// The grid of twelve signs and the pole beside it.
enum class PolePlace { kUpper, kLower, kWipe };
void FrameSign(Platform& platform, int k, int colour);
void DrawPole(Platform& platform);
void DrawSignGrid(Platform& platform);
void PutOnPole(Platform& platform, int k, PolePlace place);
// The cursor's move on the grid for an arrow key; the same sign when the key does not move it.
int MovedSign(const std::string& key, int sign);

// The box text of ShowNoMatch in lines of at most 46 characters, and their number.
struct NoMatchText {
  std::string text;
  int lines = 0;
};
NoMatchText BreakNoMatch(std::string_view text);
void ShowNoMatch(Platform& platform, std::string_view text);

}  // namespace parade
