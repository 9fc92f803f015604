#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "shared/machine/platform.h"
#include "shared/machine/screen_image.h"
#include "tests/support/program_run.h"

namespace parade::testing {

inline constexpr int kTurns = 22;
// The title up to the number of turns left, which stands at x 520.
inline constexpr std::string_view kTitleStart =
    "Overhoring.....                               Nog ";

// Where the meaning stands in each question (1..4) of a test started at this time: the game
// starts its generator from the clock and draws once per question.
std::array<int, kTurns> PredictedAnswers(const std::string& time = kDefaultPlayTime);
// The keys that answer every question right, wrong (the next number), or right in the turns
// for which right(t) holds; each followed by the space bar after the feedback. Shots, when
// named: shot_prefix + t of the question, feedback_prefix + t of the feedback.
std::string AnswerScript(const std::array<int, kTurns>& answers, bool (*right)(int turn),
                         const std::string& shot_prefix = "",
                         const std::string& feedback_prefix = "");

class Game5Run : public ProgramRun {
 protected:
  Game5Run() : ProgramRun(PARADE_GOLDEN_DIR) {}
};

// An in-process console with windows of the built pictures on the hidden page and the screen
// frame on the visible page, to draw what a screen must show with the shared routines.
class PictureConsole {
 public:
  PictureConsole();
  // Rows y1..y2 of picture n onto the same rows of the hidden page.
  void LoadRows(int n, int y1, int y2);
  Platform& platform() { return *platform_; }
  Console& console() { return *console_; }
  ScreenImage Visible() const;
  ScreenImage Hidden() const;

 private:
  TemporaryRoot root_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Platform> platform_;
};

// "" when rectangle (x1,y1)-(x2,y2) is the same on both screens, otherwise how many pixels
// differ and the first of them.
std::string Difference(const ScreenImage& actual, const ScreenImage& expected, int x1, int y1,
                       int x2, int y2);

}  // namespace parade::testing
