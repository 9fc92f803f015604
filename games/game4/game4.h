#pragma once

#include "games/game4/state.h"
#include "games/game4/tables.h"
#include "shared/machine/platform.h"

namespace parade::game4 {

// The sign index (1..17) of a letter "a".."q".
inline int SignIndex(char letter) {
  return letter - 'a' + 1;
}
// The sign asked in the current turn.
inline int RightSign(const State& state) {
  return SignIndex(state.Letters[static_cast<std::size_t>(state.Turn - 1)]);
}

// The running sign's places, k = 0, 1, 2 from left to right.
inline constexpr int kSignTop = 95;
inline int PlaceLeft(int k) {
  return 250 * k + 20;
}
// Copies sign s's image to place k.
void ShowSignAt(Platform& platform, int s, int k);
// Removes the sign at place k.
void ClearPlace(Platform& platform, int k);
// INT(RND x 50) hundredths of a second: how long a sign stays at a place.
void SignWait(Platform& platform);

void ShowScoreBoxes(Platform& platform, const State& state);
void ShowMeaning(Platform& platform, const State& state);
void RunSign(Platform& platform, State& state);
void ExplanationPages(Platform& platform, State& state);

}  // namespace parade::game4
