// The growing sign and the question after it.
#include <algorithm>
#include <string>
#include <utility>

#include "games/game5/game5.h"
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

QuestionBox ComposeQuestion(const std::array<std::string, 4>& choices) {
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

void ShowGrowthStep(Platform& platform, int t, int a) {
  const Sign& sign = kSigns[static_cast<std::size_t>(t - 1)];
  const int k = 2 * a;
  CopyRegion(platform, sign.x - k + 21, sign.y - k - 1, sign.x + k + 73, sign.y + k + 26, 273 - k,
             152 - k);
}

void GrowSign(Platform& platform, int t) {
  SubId sub(platform, 801);
  for (int a = 1; a <= 11; ++a) ShowGrowthStep(platform, t, a);
  Delay(platform, 100);
}

void AskWhichSign(Platform& platform, OverHoorState& state, int t) {
  SubId sub(platform, 802);
  state.answer_number = static_cast<int>(platform.Rnd() * 4) + 1;
  std::array<std::string, 4>& choices = state.choices[static_cast<std::size_t>(t - 1)];
  std::swap(choices[static_cast<std::size_t>(state.answer_number - 1)], choices[0]);
  const QuestionBox box = ComposeQuestion(choices);
  TextBox(platform, box.x, 115, box.line_count, 1, box.text);
}

}  // namespace parade::game5
