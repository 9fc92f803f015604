// The growing sign and the question after it.
#include <algorithm>
#include <string>
#include <utility>

#include "games/game5/game5.h"
#include "shared/gameframe/gameframe.h"
#include "shared/input/input.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade::game5 {

namespace {
// A choice of this many characters or more takes two lines in the question box.
constexpr std::size_t kWrapLength = 55;

struct QuestionBox {
  std::string text = "Welk bord zag je:/ /";
  int line_count = 2;
  int x = 0;
};

QuestionBox ComposeQuestion(const std::array<std::string, kChoiceCount>& choices) {
  QuestionBox box;
  std::size_t w = 0;
  for (std::size_t e = 1; e <= choices.size(); ++e) {
    const std::string& q = choices[e - 1];
    box.text += std::to_string(e) + ") ";
    if (q.size() < kWrapLength) {
      box.text += q + "/";
      box.line_count += 1;
      w = std::max(w, q.size());
    } else {
      // The second line starts under the first line's text, past the "e) ".
      const std::size_t k = q.rfind(' ', kWrapLength - 1) + 1;
      box.text += q.substr(0, k - 1) + "/   " + q.substr(k) + "/";
      box.line_count += 2;
      w = std::max(w, k);
    }
  }
  box.text.pop_back();
  w += 3;
  box.x = (639 - 10 * static_cast<int>(w)) / 2 - 15;
  return box;
}
}  // namespace

// Step a shows the sign's rectangle less 22 - 2a pixels on every side: the eleventh, the whole
// sign at (251, 130).
void ShowGrowthStep(Platform& platform, int t, int a) {
  const signs::Rect r = signs::RectOf(kSheet, SignOf(t).at);
  const int inset = 22 - 2 * a;
  CopyRegion(platform, r.x1 + inset, r.y1 + inset, r.x2 - inset, r.y2 - inset, 251 + inset,
             130 + inset);
}

void GrowSign(Platform& platform, int t) {
  SubId sub(platform, 801);
  for (int a = 1; a <= 11; ++a) ShowGrowthStep(platform, t, a);
  Delay(platform, 100);
}

void AskWhichSign(Platform& platform, State& state, int t) {
  SubId sub(platform, 802);
  state.AnswerNumber = RandomDraw(platform, kChoiceCount);
  std::array<std::string, kChoiceCount>& choices = state.Choices[static_cast<std::size_t>(t - 1)];
  std::swap(choices[static_cast<std::size_t>(state.AnswerNumber - 1)], choices[0]);
  const QuestionBox box = ComposeQuestion(choices);
  TextBox(platform, box.x, 115, box.line_count, 1, box.text);
}

}  // namespace parade::game5
