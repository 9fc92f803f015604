/*
 * Predicts where the right answers of game 5 stand, turns them into a key script, and gives the
 * tests a second screen to compare with. AnswerScript takes the array PredictedAnswers returns, so
 * the start time given there has to be the one the game runs with. PictureConsole draws expected
 * screens through the shared routines, and Difference compares such a screen with a shot.
 */
#include "tests/game5/game5_fixture.h"

#include "shared/host/native/native_launcher.h"
#include "shared/pcx/pcx_picture.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade::testing {

std::array<int, kTurns> PredictedAnswers(const std::string& time) {
  ConsoleOptions options;
  options.virtual_clock = true;
  std::unique_ptr<Console> console = Console::CreateInProcess(options);
  TemporaryRoot root;
  Platform platform(*console, NativeHost(root.path(), PARADE_PROGRAM_DIRECTORY, Settings{}),
                    "test");
  // The first 11 characters are the date and its separator, so the subtraction leaves the seconds
  // since midnight, the generator's seed.
  const std::string midnight = time.substr(0, 11) + "00:00:00";
  platform.Randomize(static_cast<double>(LocalMicroseconds(time) - LocalMicroseconds(midnight)) /
                     1e6);
  std::array<int, kTurns> answers{};
  for (int& answer : answers) answer = static_cast<int>(platform.Rnd() * 4) + 1;
  return answers;
}

std::string AnswerScript(const std::array<int, kTurns>& answers, bool (*right)(int turn),
                         const std::string& shot_prefix, const std::string& feedback_prefix) {
  std::string script;
  for (int t = 1; t <= kTurns; ++t) {
    const int answer = answers[static_cast<std::size_t>(t - 1)];
    if (!shot_prefix.empty()) script += "shot @/" + shot_prefix + std::to_string(t) + "\n";
    // A wrong answer is the next number, with 4 going round to 1: 2 gives 3, 4 gives 1.
    script += "key " + std::to_string(right(t) ? answer : answer % 4 + 1) + "\n";
    if (!feedback_prefix.empty()) script += "shot @/" + feedback_prefix + std::to_string(t) + "\n";
    script += "key space\n";
  }
  return script;
}

PictureConsole::PictureConsole() {
  ConsoleOptions options;
  options.virtual_clock = true;
  options.fast_pacing = true;
  options.scripted = true;
  console_ = Console::CreateInProcess(options);
  platform_ = std::make_unique<Platform>(
      *console_, NativeHost(root_.path(), PARADE_PROGRAM_DIRECTORY, Settings{}), "test");
  platform_->SetGraphicsMode(kVisiblePage, kVisiblePage);
  // Picture 1's glyph strips lie in these rows, so they are on the hidden page before a test draws
  // text.
  LoadRows(1, 280, 349);
  ScreenFrame(*platform_);
}

void PictureConsole::LoadRows(int n, int y1, int y2) {
  const ScreenImage picture = ReadPcx(std::filesystem::path(PARADE_PICTURES_DIRECTORY) /
                                      ("WDPLB" + std::to_string(n) + ".EXE"));
  platform_->SetDrawingPage(kHiddenPage);
  for (int y = y1; y <= y2; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) platform_->Fill(x, y, x, y, PixelAt(picture, x, y));
  }
  // Later drawing by the tests has to land on the visible page again.
  platform_->SetDrawingPage(kVisiblePage);
}

ScreenImage PictureConsole::Visible() const {
  ScreenImage image;
  RenderPage(*console_, kVisiblePage, image);
  return image;
}

ScreenImage PictureConsole::Hidden() const {
  ScreenImage image;
  RenderPage(*console_, kHiddenPage, image);
  return image;
}

// Both corners are included, and pixels are indexed directly, so the rectangle has to lie within
// the screen. Scanning goes row by row, which makes the reported first pixel the leftmost one of
// the topmost differing row.
std::string Difference(const ScreenImage& actual, const ScreenImage& expected, int x1, int y1,
                       int x2, int y2) {
  int count = 0;
  std::string first;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const int a = actual[y * kScreenWidth + x];
      const int e = expected[y * kScreenWidth + x];
      if (a == e) continue;
      if (count++ == 0) {
        first = "(" + std::to_string(x) + "," + std::to_string(y) + ") is " + std::to_string(a) +
                ", not " + std::to_string(e);
      }
    }
  }
  return count == 0 ? "" : std::to_string(count) + " pixels differ, first " + first;
}

}  // namespace parade::testing
