// The game's screen: score boxes, meaning box, turn counter and the signs at their places.
#include <string>

#include "games/game4/game4.h"
#include "shared/input/input.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {
// A count in decimal, padded with blanks to two characters.
std::string Count(int n) {
  std::string text = std::to_string(n);
  if (text.size() < 2) text.resize(2, ' ');
  return text;
}

constexpr std::size_t kMeaningPrefixLength = 13;  // "Kijk hier is "
constexpr std::size_t kMeaningLineLength = 30;
constexpr std::size_t kMeaningBoxMinimum = 16;  // wide enough for the heading
}  // namespace

void ShowSignAt(Platform& platform, int s, int k) {
  const SignRow& sign = kSigns[s];
  CopyRegion(platform, sign.x, sign.y, sign.x + 94, sign.y + 71, PlaceLeft(k), kSignTop);
}

void ClearPlace(Platform& platform, int k) {
  platform.Fill(PlaceLeft(k), kSignTop, PlaceLeft(k) + 94, kSignTop + 71, kDarkGrey);
}

void SignWait(Platform& platform) {
  Delay(platform, static_cast<int>(platform.Rnd() * 50));
}

void ShowScoreBoxes(Platform& platform, const KijkHierState& state) {
  SubId sub(platform, 602);
  TextBox(platform, 20, 35, 1, 2, "Goed: " + Count(state.correct));
  TextBox(platform, 255, 35, 1, 2, "Punten: " + Count(state.points));
  TextBox(platform, 515, 35, 1, 2, "Fout: " + Count(state.wrong));
}

void ShowMeaning(Platform& platform, const KijkHierState& state) {
  SubId sub(platform, 603);
  std::string rest = state.meanings[state.turn].substr(kMeaningPrefixLength);
  std::string box = " /";
  int lines = 1;
  while (!rest.empty()) {
    ++lines;
    if (rest.size() <= kMeaningLineLength) {
      box += rest;
      rest.clear();
    } else {
      const std::size_t blank = rest.rfind(' ', kMeaningLineLength - 1);
      box += rest.substr(0, blank);
      rest = rest.substr(blank + 1);
      if (!rest.empty()) box += "/";
    }
  }
  if (lines == 2 && box.size() < kMeaningBoxMinimum) box.resize(kMeaningBoxMinimum, ' ');
  platform.Fill(20, 200, 355, 306, kDarkGrey);
  TextBox(platform, 20, 200, lines, 1, box);
  FontText(platform, "Kijk hier is...", 2, 35, 210);
}

void ShowTurns(Platform& platform, int n) {
  SubId sub(platform, 100);
  DrawTurnCounter(platform, 520, 539, std::to_string(18 - n));
  // The last turn: "beurten" becomes "beurt".
  if (n == kSignCount) platform.Fill(600, 1, 639, 27, kDarkGrey);
}

}  // namespace parade
