/*
 * Goes through the slides once more after the show and repeats those answered wrongly, loading a
 * picture only when the hidden page holds another pair.
 */
#include "games/game6/game6.h"
#include "shared/input/input.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade::game6 {

namespace {
// The last pair of slides is still in the hidden page when the show ends.
constexpr int kPictureAtTheEnd = 24;
}  // namespace

void ShowReview(Platform& platform, const State& state) {
  SubId sub(platform, 203);
  int LoadedPicture = kPictureAtTheEnd;
  for (int i = 1; i <= kSlideCount; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    if (state.Given[k] == state.RightAnswers[k]) continue;
    const int p = SlidePos(i).picture;
    // If slides 3, 4 and 7 were wrong, picture 22 is loaded for 3 and still serves 4, and 24 is
    // loaded again for 7.
    if (LoadedPicture != p) {
      ShowPicture(platform, p, 0, 0, 639, 175, 0, 0);
      LoadedPicture = p;
    }
    ShowSlide(platform, i);
    ShowSlideQuestion(platform, "De vraag was:  " + Questions(i));
    // Only wrong answers get this far, so the right one is the opposite of what was said.
    TextBox(platform, 3, 260, 1, 2,
            state.Given[k] == 'j' ? "Je zei: JA. Het is: NEE" : "Je zei: NEE. Het is: JA");
    WaitSpace(platform);
    platform.Fill(3, 260, 270, 320, kDarkGrey);
    platform.Fill(3, 50, 205, 259, kDarkGrey);
  }
  ClearSlideScreen(platform);
  LightSwitch(platform, 'a');
  TextBox(platform, 257, 120, 1, 1,
          "Je had " + std::to_string(state.Correct) + " van de 8 dias goed.");
}

}  // namespace parade::game6
