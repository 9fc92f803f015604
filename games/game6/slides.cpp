#include <array>
#include <string>

#include "games/game6/game6.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {

// Two slides to a picture: the odd one at the left, the even one from x 319.
const std::array<std::string, kSlideCount> kQuestions = {
    "Mag je in een woonerf fietsen?",
    "Mogen deze kinderen deze straat infietsen?",
    "Mogen deze kinderen de straat van deze kant infietsen?",
    "Hier is geen voetpad. Mag je dan op dit fietspad lopen?",
    "Mogen deze twee kinderen hier lopen?",
    "Dit bord betekent: Pas op hier is een overweg met spoorbomen. Klopt dat?",
    "Deze kinderen willen met de fiets links afslaan. Mogen zij dat?",
    "Mag je hier ook fietsen?",
};

// The sign each question is about, by its code in the answer log; slide 2's C2 carries the
// sub-sign "uitgezonderd" with a bicycle.
constexpr std::array<const char*, kSlideCount> kSlideSigns = {
    "G5", "C2-except-bicycles", "C2", "G11", "G7", "J11", "D4", "G7",
};

constexpr int kFirstSlidePicture = 21;
constexpr int kQuestionWidth = 16;

}  // namespace

SlidePlace SlidePos(int k) {
  return {kFirstSlidePicture + (k - 1) / 2, k % 2 == 1 ? 0 : 319, 0};
}

const std::string& Questions(int k) {
  return kQuestions[static_cast<std::size_t>(k - 1)];
}

const char* SlideSign(int k) {
  return kSlideSigns[static_cast<std::size_t>(k - 1)];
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
  platform.Fill(3, 50, 205, 306, kDarkGrey);
  TextBox(platform, 3, 50, broken.lines, 0, broken.text);
}

}  // namespace parade
