// The game's screen: score boxes, meaning box and the signs at their places.
#include <string>

#include "games/game4/game4.h"
#include "shared/gameframe/gameframe.h"
#include "shared/input/input.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade::game4 {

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
  const signs::Rect r = signs::RectOf(kSheet, SignOf(s).at);
  CopyRegion(platform, r.x1, r.y1, r.x2, r.y2, PlaceLeft(k), kSignTop);
}

void ClearPlace(Platform& platform, int k) {
  platform.Fill(PlaceLeft(k), kSignTop, PlaceLeft(k) + 94, kSignTop + 71, kDarkGrey);
}

void SignWait(Platform& platform) {
  Delay(platform, RandomDraw(platform, 50) - 1);
}

void ShowScoreBoxes(Platform& platform, const State& state) {
  SubId sub(platform, 602);
  TextBox(platform, 20, 35, 1, 2, "Goed: " + Count(state.Correct));
  TextBox(platform, 255, 35, 1, 2, "Punten: " + Count(state.Points));
  TextBox(platform, 515, 35, 1, 2, "Fout: " + Count(state.Wrong));
}

void ShowMeaning(Platform& platform, const State& state) {
  SubId sub(platform, 603);
  std::string rest =
      state.Meanings[static_cast<std::size_t>(state.Turn - 1)].substr(kMeaningPrefixLength);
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
  // The label stands on the box's empty first line: said before the box's lines.
  SayDrawn(platform, {"Kijk hier is..."});
  TextBox(platform, 20, 200, lines, 1, box);
  FontText(platform, "Kijk hier is...", 2, 35, 210);
}

}  // namespace parade::game4
