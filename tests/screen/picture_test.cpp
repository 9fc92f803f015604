// ShowPicture: the loader's command line, and the pages as the loader leaves them.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "shared/host/native/native_launcher.h"
#include "shared/screen/screen.h"
#include "tests/support/platform_fixture.h"

namespace parade::testing {
namespace {

// The source rectangle x1, y1, x2, y2 has inclusive corners; xd, yd is the top left corner of its
// destination. The expected line holds them in this order after a fixed 0, with no space before
// the redirection.
struct CommandCase {
  int n, x1, y1, x2, y2, xd, yd;
  const char* command_line;
};

class PictureCommandTest : public ::testing::TestWithParam<CommandCase> {};

// The comparison is exact, so spacing counts too, and the picture number goes into the file name
// without padding: 1 gives WDPLB1, 19 gives WDPLB19.
TEST_P(PictureCommandTest, IsBuiltCharacterForCharacter) {
  const CommandCase& c = GetParam();
  EXPECT_EQ(PictureCommandLine(c.n, c.x1, c.y1, c.x2, c.y2, c.xd, c.yd), c.command_line);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PictureCommandTest,
    ::testing::Values(
        CommandCase{1, 0, 280, 639, 349, 0, 280,
                    "C:\\Parade\\WDPL0 C:\\Parade\\pictures\\WDPLB1.EXE NP NS 0 0 280 639 349 0 "
                    "280>NUL"},
        CommandCase{19, 0, 0, 639, 349, 0, 0,
                    "C:\\Parade\\WDPL0 C:\\Parade\\pictures\\WDPLB19.EXE NP NS 0 0 0 639 349 0 "
                    "0>NUL"},
        CommandCase{5, 0, 0, 469, 285, 85, 31,
                    "C:\\Parade\\WDPL0 C:\\Parade\\pictures\\WDPLB5.EXE NP NS 0 0 0 469 285 85 "
                    "31>NUL"}));

// The loader runs as a child program, so the console must be one that children attach to.
class ShowPictureTest : public ::testing::Test {
 protected:
  // The console is exported and PARADE_ROOT set before any test calls ShowPicture, because a child
  // process gets its environment when it starts.
  ShowPictureTest() {
    ConsoleOptions options;
    options.virtual_clock = true;
    options.fast_pacing = true;
    console_ = Console::CreateShared(options);
    console_->Export();
    setenv("PARADE_ROOT", root_.path().c_str(), 1);
    platform_ = std::make_unique<Platform>(
        *console_, NativeHost(root_.path(), PARADE_PROGRAM_DIRECTORY, Settings{}), "test");
    platform_->SetGraphicsMode(kHiddenPage, kVisiblePage);
    // The drawing page is still the hidden one here, so the red goes there; ScreenFrame then draws
    // on the visible page and leaves it as the drawing page, which the tests expect to find again
    // afterwards.
    platform_->Fill(0, 0, 639, 349, kRed);
    ScreenFrame(*platform_);
  }

  // Pixels are stored row after row, so pixel (x, y) is at index y * kScreenWidth + x.
  std::vector<std::uint8_t> Page(int page) const {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        pixels.push_back(static_cast<std::uint8_t>(PagePixel(*console_, page, x, y)));
      }
    }
    return pixels;
  }

  // Members are destroyed in reverse order: the platform goes before the console it refers to, and
  // the folder goes last.
  TemporaryRoot root_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Platform> platform_;
};

// No picture is copied into the temporary root here, so the loader has nothing to show. Pages,
// drawing page, shown page and video mode must all survive the attempt.
TEST_F(ShowPictureTest, MissingPictureReturnsWithBothPagesAsTheyWere) {
  const auto hidden = Page(kHiddenPage);
  const auto visible = Page(kVisiblePage);
  ShowPicture(*platform_, 1, 0, 280, 639, 349, 0, 280);
  EXPECT_EQ(Page(kHiddenPage), hidden);
  EXPECT_EQ(Page(kVisiblePage), visible);
  EXPECT_EQ(platform_->drawing_page(), kVisiblePage);
  EXPECT_EQ(console_->ShownPage(), kVisiblePage);
  EXPECT_EQ(console_->VideoMode(), kGraphicsMode);
}

TEST_F(ShowPictureTest, WindowLandsOnTheHiddenPageOnly) {
  // copy_file creates no folders, so the temporary root must already have its pictures folder; a
  // failed copy throws and ends the test.
  std::filesystem::copy_file(std::filesystem::path(PARADE_PICTURES_DIRECTORY) / "WDPLB1.EXE",
                             root_.path() / "pictures" / "WDPLB1.EXE");
  const auto hidden = Page(kHiddenPage);
  const auto visible = Page(kVisiblePage);
  // Source rows 280 to 349 are 70 rows, and destination row 0 puts them at rows 0 to 69.
  ShowPicture(*platform_, 1, 0, 280, 639, 349, 0, 0);
  const auto after = Page(kHiddenPage);
  // Rows 70 and below of the hidden page are untouched; rows 0..69 hold the window.
  const std::size_t window_end = 70 * kScreenWidth;
  EXPECT_TRUE(std::equal(after.begin() + window_end, after.end(), hidden.begin() + window_end));
  // One changed pixel is enough to pass: this shows that the loader drew in the window, not what
  // it drew.
  EXPECT_FALSE(std::equal(after.begin(), after.begin() + window_end, hidden.begin()));
  EXPECT_EQ(Page(kVisiblePage), visible);
  EXPECT_EQ(platform_->drawing_page(), kVisiblePage);
  EXPECT_EQ(console_->ShownPage(), kVisiblePage);
}

}  // namespace
}  // namespace parade::testing
