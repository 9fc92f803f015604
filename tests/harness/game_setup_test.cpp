// --game-setup: the console as the main program leaves it before a game, and a root made
// when missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "shared/png/indexed_png.h"
#include "tests/harness/play_fixture.h"

namespace parade::testing {
namespace {

namespace fs = std::filesystem;

// The fixture copies picture 1 into the root's pictures folder before each case.
// GameSetupFailureTest is the plain HarnessTest without this copy, which is how it gets the
// refusal it expects.
class GameSetupTest : public HarnessTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(PARADE_PICTURES_DIRECTORY) / "WDPLB1.EXE",
                  root() / "pictures" / "WDPLB1.EXE");
  }
};

TEST_P(GameSetupTest, LeavesFramePictureFontAndHandOffFile) {
  const int pupil = GetParam();
  const fs::path empty_script = WriteWork("empty.play", "# the console only\n");
  const PlayResult result = Play({"--game-setup", std::to_string(pupil), "--script",
                                  empty_script.string(), "--end-dump", (work() / "end").string()},
                                 {"keys", (work() / "keys.log").string()});
  ASSERT_EQ(result.status, 0) << result.errors;

  const ScreenImage frame = ReadIndexedPng(work() / "end" / "page1.png");
  for (int y = 0; y < kScreenHeight; ++y) {
    // Yellow lines (14) lie on rows 0, 28, 321 and 349 over the full width, and all other pixels
    // are 8. Row 27 is therefore 8, row 28 is 14 and row 29 is 8 again.
    const int colour = (y == 0 || y == 28 || y == 321 || y == 349) ? 14 : 8;
    for (int x = 0; x < kScreenWidth; ++x) {
      ASSERT_EQ(frame[static_cast<std::size_t>(y * kScreenWidth + x)], colour)
          << "x " << x << " y " << y;
    }
  }
  EXPECT_TRUE(frame == ReadIndexedPng(work() / "end" / "shown.png"));

  // Picture 1 as the loader puts it whole on page 0 in a console of its own.
  const PlayResult whole =
      Await(StartPlayOf({"--end-dump", (work() / "whole").string()}, "WDPL0",
                        {"C:\\Parade\\pictures\\WDPLB1.EXE", "NP", "NS", "0"}));
  ASSERT_EQ(whole.status, 0) << whole.errors;
  const ScreenImage hidden = ReadIndexedPng(work() / "end" / "page0.png");
  const ScreenImage picture = ReadIndexedPng(work() / "whole" / "page0.png");
  // Pixels are stored row by row, so this is the index of the first pixel of row 280. From there
  // to the end, page 0 must equal the picture loaded whole; everything before it must be 0.
  const std::size_t font_start = 280 * kScreenWidth;
  EXPECT_TRUE(std::equal(hidden.begin() + font_start, hidden.end(), picture.begin() + font_start));
  EXPECT_TRUE(std::all_of(hidden.begin(), hidden.begin() + font_start,
                          [](std::uint8_t colour) { return colour == 0; }));
  // Without this check two blank pages would pass the comparison above.
  EXPECT_FALSE(std::all_of(hidden.begin() + font_start, hidden.end(),
                           [](std::uint8_t colour) { return colour == 0; }));

  // The hand-off file holds two characters for each of these pupils: 7 gives "7 " with a blank
  // behind it, 12 gives "12". No line end follows.
  const std::string expected = pupil < 10 ? std::to_string(pupil) + " " : std::to_string(pupil);
  // The harness's session holds the first place of the root.
  EXPECT_EQ(ReadFile(root() / "werkplek" / "1" / "WDllnr.dat"), expected);
}

INSTANTIATE_TEST_SUITE_P(Pupils, GameSetupTest, ::testing::Values(7, 12, 34));

using GameSetupFailureTest = HarnessTest;

// harness-echo opens its log before it does anything else, so a missing log stands for a program
// that was never started.
TEST_F(GameSetupFailureTest, WithoutPictureOneSaysWhatIsMissing) {
  const PlayResult result = Play({"--game-setup", "3"}, {"keys", "started.log"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.errors.find("needs picture 1"), std::string::npos) << result.errors;
  EXPECT_FALSE(fs::exists("started.log"));
}

}  // namespace
}  // namespace parade::testing
