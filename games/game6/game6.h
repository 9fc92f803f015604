#pragma once

#include <span>
#include <string>

#include "games/games.h"
#include "shared/gameframe/gameframe.h"
#include "shared/machine/platform.h"

namespace parade {

inline constexpr int kSlideCount = 8;
// The screen's surface: colour 16 lies above the mode's sixteen colours, and the display makes
// of it what its four planes hold.
inline constexpr int kScreenSurface = 16;

// What the slide show keeps while it runs.
struct SlideShow {
  GameProgram program;
  int Slide = 0;  // the slide being shown, 0 before the first
  int Correct = 0;
  int Wrong = 0;
  std::string RightAnswers = "jjnjjnnn";
  std::string Given = std::string(kSlideCount, ' ');
};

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
void ShowReview(Platform& platform, const SlideShow& show);

// Where slide k (1..8) lies: its picture and its top-left corner on the hidden page.
struct SlidePlace {
  int picture;
  int x;
  int y;
};
SlidePlace SlidePos(int k);
const std::string& Questions(int k);
// The code of the sign slide k asks about.
const char* SlideSign(int k);

}  // namespace parade
