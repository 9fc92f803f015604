/*
 * Copies single slides from the hidden page onto the drawn screen and sets their questions beside
 * it; ShowSlide relies on the picture named by SlidePos being loaded already.
 */
#include <string>

#include "games/game6/game6.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade::game6 {

namespace {

// Two slides to a picture: the odd one at the left, the even one from x 319.
constexpr int kFirstSlidePicture = 21;
constexpr int kQuestionWidth = 16;

}  // namespace

SlidePlace SlidePos(int k) {
  // Slides 5 and 6 both give picture 23, at x 0 and x 319.
  return {kFirstSlidePicture + (k - 1) / 2, k % 2 == 1 ? 0 : 319, 0};
}

void LoadSlidePair(Platform& platform, int k) {
  ShowPicture(platform, SlidePos(k).picture, 0, 0, 639, 174, 0, 0);
}

void ClearSlideScreen(Platform& platform) {
  SubId sub(platform, 201);
  platform.Fill(217, 68, 621, 249, kScreenSurface);
}

void ShowSlide(Platform& platform, int k) {
  SubId sub(platform, 205);
  ClearSlideScreen(platform);
  const SlidePlace place = SlidePos(k);
  CopyRegion(platform, place.x, place.y, place.x + 319, place.y + 173, 260, 72);
}

BrokenQuestion BreakQuestion(std::string_view question) {
  BrokenQuestion broken;
  std::string_view rest = question;
  while (!rest.empty()) {
    ++broken.lines;
    if (rest.size() <= kQuestionWidth) {
      broken.text += rest;
      rest = {};
      continue;
    }
    // A break needs a blank among the first 16 characters of what is left. "Mag je in een woonerf
    // fietsen?" breaks at position 13 and gives two lines.
    const std::size_t blank = rest.substr(0, kQuestionWidth).rfind(' ');
    broken.text += rest.substr(0, blank);
    rest.remove_prefix(blank + 1);
    if (!rest.empty()) broken.text += '/';
  }
  return broken;
}

void ShowSlideQuestion(Platform& platform, const std::string& question) {
  SubId sub(platform, 206);
  const BrokenQuestion broken = BreakQuestion(question);
  // The previous question may have had more lines, so its whole area is wiped first.
  platform.Fill(3, 50, 205, 306, kDarkGrey);
  TextBox(platform, 3, 50, broken.lines, 0, broken.text);
}

}  // namespace parade::game6
