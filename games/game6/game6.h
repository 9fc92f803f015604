#pragma once

#include <string>
#include <string_view>

#include "games/game6/state.h"
#include "games/game6/tables.h"
#include "shared/machine/platform.h"

namespace parade::game6 {

// The screen's surface: colour 16 lies above the mode's sixteen colours, and the display makes
// of it what its four planes hold.
inline constexpr int kScreenSurface = 16;

// The room, the screen and the slides on it.
void DrawRoom(Platform& platform);
void RollUpScreen(Platform& platform);
void LightSwitch(Platform& platform, char mode);
void ClearSlideScreen(Platform& platform);
void ShowSlide(Platform& platform, int k);
void ShowSlideQuestion(Platform& platform, const std::string& question);
// The question's text in lines of at most 16 characters joined by "/", and their number.
struct BrokenQuestion {
  std::string text;
  int lines = 0;
};
BrokenQuestion BreakQuestion(std::string_view question);

// Every slide answered wrongly once more, with its question and the right answer.
void ShowReview(Platform& platform, const State& state);

// Where slide k (1..8) lies: its picture and its top-left corner on the hidden page.
struct SlidePlace {
  int picture;
  int x;
  int y;
};
SlidePlace SlidePos(int k);
// Loads the picture of slide k and of the other slide of its pair into the hidden page.
void LoadSlidePair(Platform& platform, int k);

void ExplanationPages(Platform& platform);

}  // namespace parade::game6
