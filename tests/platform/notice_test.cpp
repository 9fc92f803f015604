// The machine's own notice over the shown page while a program waits for something outside
// it: it covers only its rows and, once withdrawn, leaves everything as the program had it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/platform_fixture.h"

namespace parade {
namespace {

using testing::PagePixel;

class NoticeTest : public testing::PlatformTest {
 protected:
  NoticeTest() {
    platform_->SetGraphicsMode(1, 1);
    // Both pages striped, so that every pixel put back is seen to be the one that was there.
    for (const int page : {0, 1}) {
      platform_->SetDrawingPage(page);
      for (int y = 0; y < 350; y += 3) platform_->Fill(0, y, 639, y, (y / 3 + page) % 16);
    }
  }

  std::vector<int> Page(int page) const {
    std::vector<int> pixels;
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) pixels.push_back(PagePixel(*console_, page, x, y));
    }
    return pixels;
  }
};

TEST_F(NoticeTest, ShowsTheTextOnItsRowsAndPutsBackWhatItCovered) {
  // What the program is in the middle of: drawing on page 0, an image kept, a text colour.
  platform_->SetDrawingPage(0);
  platform_->Capture(0, 0, 63, 20);
  const std::vector<std::uint8_t> kept(platform_->image_buffer().begin(),
                                       platform_->image_buffer().end());
  platform_->SetTextColour(4);
  const std::vector<int> shown = Page(1);
  const std::vector<int> hidden = Page(0);

  const Platform::Notice notice = platform_->ShowNotice(322, 348, 8, 14, "Even wachten");
  int leftmost = 640, rightmost = -1;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int colour = PagePixel(*console_, 1, x, y);
      if (y < 322 || y > 348) {
        ASSERT_EQ(colour, shown[static_cast<std::size_t>(y * 640 + x)]) << x << "," << y;
      } else {
        ASSERT_TRUE(colour == 8 || colour == 14) << x << "," << y;
        if (colour == 14) {
          leftmost = std::min(leftmost, x);
          rightmost = std::max(rightmost, x);
        }
      }
    }
  }
  // Twelve characters of eight pixels in the middle of the 640.
  EXPECT_GE(leftmost, 272);
  EXPECT_LE(rightmost, 367);
  EXPECT_LT(leftmost, 280);
  EXPECT_GT(rightmost, 359);
  EXPECT_EQ(Page(0), hidden);
  EXPECT_EQ(platform_->drawing_page(), 0);

  platform_->WithdrawNotice(notice);
  EXPECT_EQ(Page(1), shown);
  EXPECT_TRUE(std::equal(kept.begin(), kept.end(), platform_->image_buffer().begin()));
  // The program's own text still comes in its colour on its page.
  platform_->Locate(1, 1);
  platform_->Print("|");
  EXPECT_EQ(PagePixel(*console_, 0, 3, 5), 4);
}

TEST_F(NoticeTest, InTextModeThereIsNothingToCover) {
  platform_->SetTextMode(7, 0, 0);
  platform_->Print("tekst");
  const std::vector<int> memory = Page(1);
  const Platform::Notice notice = platform_->ShowNotice(322, 348, 8, 14, "Even wachten");
  EXPECT_EQ(Page(1), memory);
  EXPECT_EQ(console_->TextAt(0, 0).character, 't');
  platform_->WithdrawNotice(notice);
  EXPECT_EQ(console_->TextAt(0, 0).character, 't');
  EXPECT_EQ(console_->VideoMode(), kTextMode);
}

}  // namespace
}  // namespace parade
