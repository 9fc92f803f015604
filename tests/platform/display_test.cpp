#include <gtest/gtest.h>

#include "tests/support/platform_fixture.h"

namespace parade {
namespace {

using testing::PagePixel;

class DisplayTest : public testing::PlatformTest {
 protected:
  DisplayTest() { platform_->SetGraphicsMode(1, 1); }
  Platform& p() { return *platform_; }
};

TEST_F(DisplayTest, PagesAreApart) {
  p().SetDrawingPage(0);
  p().Fill(0, 0, 639, 349, 4);
  p().SetDrawingPage(1);
  p().Fill(10, 10, 20, 20, 14);
  EXPECT_EQ(PagePixel(*console_, 0, 15, 15), 4);
  EXPECT_EQ(PagePixel(*console_, 1, 15, 15), 14);
  EXPECT_EQ(PagePixel(*console_, 1, 9, 15), 0);
  EXPECT_EQ(p().ReadPixel(20, 20), 14);
  EXPECT_EQ(p().ReadPixel(21, 20), 0);
}

TEST_F(DisplayTest, FillAndLinesClipToTheScreen) {
  p().Fill(-50, 300, 700, 400, 9);
  EXPECT_EQ(p().ReadPixel(0, 349), 9);
  EXPECT_EQ(p().ReadPixel(639, 300), 9);
  EXPECT_EQ(p().ReadPixel(0, 299), 0);
  p().Line(-10, 5, 700, 5, 2);
  EXPECT_EQ(p().ReadPixel(0, 5), 2);
  EXPECT_EQ(p().ReadPixel(639, 5), 2);
}

TEST_F(DisplayTest, ColourSixteenIsBlack) {
  p().Fill(0, 0, 9, 9, 15);
  p().Fill(0, 0, 9, 9, 16);
  EXPECT_EQ(p().ReadPixel(5, 5), 0);
}

TEST_F(DisplayTest, OutlineDrawsOnlyTheEdges) {
  p().Outline(100, 100, 110, 105, 12);
  EXPECT_EQ(p().ReadPixel(100, 100), 12);
  EXPECT_EQ(p().ReadPixel(110, 105), 12);
  EXPECT_EQ(p().ReadPixel(105, 100), 12);
  EXPECT_EQ(p().ReadPixel(105, 102), 0);
}

TEST_F(DisplayTest, CaptureAndPasteReplaceOrExclusiveOr) {
  // A 3x2 pattern with every colour bit in use, at an odd position.
  const int colours[2][3] = {{1, 6, 15}, {8, 0, 9}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) p().Fill(13 + x, 7 + y, 13 + x, 7 + y, colours[y][x]);
  }
  p().Capture(13, 7, 15, 8);
  p().Fill(300, 200, 310, 210, 3);
  p().Paste(301, 201, PasteMode::kReplace);
  p().Paste(305, 205, PasteMode::kExclusiveOr);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(p().ReadPixel(301 + x, 201 + y), colours[y][x]);
      EXPECT_EQ(p().ReadPixel(305 + x, 205 + y), colours[y][x] ^ 3);
    }
  }
  EXPECT_EQ(p().ReadPixel(304, 201), 3);
  // The same image pasted twice by exclusive-or restores the place.
  p().Paste(305, 205, PasteMode::kExclusiveOr);
  EXPECT_EQ(p().ReadPixel(305, 205), 3);
}

TEST_F(DisplayTest, CaptureSizeRuleAndOffsets) {
  EXPECT_EQ(Platform::CaptureSize(388, 1), 200u);
  EXPECT_EQ(Platform::CaptureSize(8, 22), 4u + 4 * 22);
  EXPECT_EQ(Platform::CaptureSize(9, 1), 4u + 8);
  // Rows stored side by side in the buffer, as the opening reveal does.
  p().Fill(0, 0, 387, 0, 5);
  p().Fill(0, 1, 387, 1, 10);
  p().Capture(0, 0, 387, 0, 0);
  p().Capture(0, 1, 387, 1, 200);
  p().Paste(0, 100, PasteMode::kReplace, 200);
  p().Paste(0, 101, PasteMode::kReplace, 0);
  EXPECT_EQ(p().ReadPixel(387, 100), 10);
  EXPECT_EQ(p().ReadPixel(387, 101), 5);
}

struct FailingCase {
  const char* name;
  int x1, y1, x2, y2;
  std::size_t offset;
};

class CaptureFailureTest : public DisplayTest, public ::testing::WithParamInterface<FailingCase> {};

TEST_P(CaptureFailureTest, IsAnIllegalFunctionCall) {
  const FailingCase& c = GetParam();
  try {
    p().Capture(c.x1, c.y1, c.x2, c.y2, c.offset);
    FAIL() << "no failure";
  } catch (const PlatformFailure& failure) {
    EXPECT_EQ(failure.number, failure::kIllegalFunctionCall);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Captures, CaptureFailureTest,
    ::testing::Values(FailingCase{"PartlyOffTheRight", 600, 0, 640, 10, 0},
                      FailingCase{"PartlyAboveTheTop", 0, -1, 10, 10, 0},
                      FailingCase{"BelowTheBottom", 0, 340, 10, 350, 0},
                      // 640x126 takes 4 + 4*126*80 = 40324 bytes: more than the buffer.
                      FailingCase{"LargerThanTheBuffer", 0, 0, 639, 125, 0},
                      FailingCase{"PastTheEndAtAnOffset", 0, 0, 387, 0, 39900}),
    [](const ::testing::TestParamInfo<FailingCase>& case_info) {
      return std::string(case_info.param.name);
    });

TEST_F(DisplayTest, TheLargestBandFitsTheBuffer) {
  // 640 wide: 4 + 4*h*80 <= 40002 for h = 124, as the programs' bands rely on.
  EXPECT_NO_THROW(p().Capture(0, 0, 639, 123));
}

TEST_F(DisplayTest, PasteOffTheScreenFails) {
  p().Capture(0, 0, 99, 9);
  EXPECT_THROW(p().Paste(560, 0, PasteMode::kReplace), PlatformFailure);
  EXPECT_THROW(p().Paste(0, 345, PasteMode::kExclusiveOr), PlatformFailure);
  EXPECT_NO_THROW(p().Paste(540, 340, PasteMode::kReplace));
}

TEST_F(DisplayTest, GraphicsModeAgainKeepsThePagesAndBiosModeClears) {
  p().SetDrawingPage(0);
  p().Fill(0, 0, 639, 349, 6);
  p().SetGraphicsMode(1, 1);
  EXPECT_EQ(PagePixel(*console_, 0, 320, 175), 6);
  p().SetVideoMode(kGraphicsMode);
  EXPECT_EQ(PagePixel(*console_, 0, 320, 175), 0);
}

TEST_F(DisplayTest, PlaneBytesWrapAtSixtyFourKilobytes) {
  const std::uint8_t bytes[4] = {0xFF, 0x00, 0xFF, 0x00};
  p().WritePlaneBytes(static_cast<std::uint16_t>(0x8000 + 80 * 10 + 2), bytes);
  for (int x = 16; x < 24; ++x) EXPECT_EQ(PagePixel(*console_, 1, x, 10), 5);
  EXPECT_EQ(PagePixel(*console_, 1, 24, 10), 0);
}

}  // namespace
}  // namespace parade
