#pragma once

#include <array>
#include <span>
#include <string>

#include "games/games.h"
#include "shared/gameframe/gameframe.h"
#include "shared/machine/platform.h"

namespace parade {

// Game 4, "Kijk hier is...": signs run over three places and the pupil stops the one that
inline constexpr int kSignCount = 17;

// One sign of picture 11: the top-left corner of its image, its meaning after
// "Kijk hier is " and its code in the answer log.
struct SignRow {
  int x;
  int y;
  const char* text;
  const char* code;
};
// Indexed from 1, as the letters "a".."q" count; row 0 is unused.
extern const std::array<SignRow, kSignCount + 1> kSigns;

struct KijkHierState {
  GameProgram program;
  std::string letters;  // character t - 1: the letter of the sign asked in turn t
  std::array<std::string, kSignCount + 1> meanings;  // meanings[t]: of the sign letters[t - 1]
  int turn = 0;
  int points = 0;
  int correct = 0;
  int wrong = 0;
  int hit_place = 0;     // 1..3, left to right, where the run was stopped
  int stopped_sign = 0;  // the sign index stopped
};

// The sign index (1..17) of a letter "a".."q".
inline int SignIndex(char letter) {
  return letter - 96;
}
// The sign asked in the current turn.
inline int RightSign(const KijkHierState& state) {
  return SignIndex(state.letters[static_cast<std::size_t>(state.turn - 1)]);
}

// The table order: letters "a".."q" and their meanings.
void FillSignTable(KijkHierState& state);
void ShuffleSigns(Platform& platform, KijkHierState& state);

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

void ShowScoreBoxes(Platform& platform, const KijkHierState& state);
void ShowMeaning(Platform& platform, const KijkHierState& state);
void ShowTurns(Platform& platform, int n);
void RunSign(Platform& platform, KijkHierState& state);
void Explanation(Platform& platform, KijkHierState& state);

}  // namespace parade
