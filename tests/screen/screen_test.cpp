// The frame, the picture-font text and the copies of the hidden page.
#include "shared/screen/screen.h"

#include <string>

#include "tests/screen/screen_fixture.h"

namespace parade::testing {
namespace {

using ScreenTest = RoutineTest;

// Both pages are first set to the hidden one, so the test shows that ScreenFrame itself switches
// to the visible page. The three columns show that the lines run from edge to edge and that the
// frame has no vertical sides.
TEST_F(ScreenTest, FrameHasItsYellowLinesAndLeavesPageOneDrawnAndShown) {
  platform_->SetDrawingPage(kHiddenPage);
  platform_->SetShownPage(kHiddenPage);
  ScreenFrame(*platform_);
  EXPECT_EQ(platform_->drawing_page(), kVisiblePage);
  EXPECT_EQ(console_->ShownPage(), kVisiblePage);
  for (const int x : {0, 320, 639}) {
    for (int y = 0; y < 350; ++y) {
      const bool line = y == 0 || y == 28 || y == 321 || y == 349;
      ASSERT_EQ(PagePixel(*console_, kVisiblePage, x, y), line ? kYellow : kDarkGrey) << y;
    }
  }
}

// y1 and y2 are the first and last row of the band, both inclusive; the bands fill the space
// between the frame's lines.
struct BandCase {
  const char* name;
  void (*clear)(Platform&);
  int y1, y2;
};

class ClearBandTest : public RoutineTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(ClearBandTest, FillsItsBandOnly) {
  // This paints over the frame lines too, so a clear that reached one row too far would turn a
  // blue row grey.
  platform_->Fill(0, 0, 639, 349, kBlue);
  GetParam().clear(*platform_);
  for (int y = 0; y < 350; ++y) {
    const bool inside = y >= GetParam().y1 && y <= GetParam().y2;
    ASSERT_EQ(PagePixel(*console_, kVisiblePage, 639, y), inside ? kDarkGrey : kBlue) << y;
    ASSERT_EQ(PagePixel(*console_, kVisiblePage, 0, y), inside ? kDarkGrey : kBlue) << y;
  }
}

// The last argument names each case after its band; GoogleTest needs these names to be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Bands, ClearBandTest,
                         ::testing::Values(BandCase{"Title", ClearTitle, 1, 27},
                                           BandCase{"Main", ClearMain, 29, 320},
                                           BandCase{"Status", ClearStatus, 322, 348}),
                         [](const auto& test) { return std::string(test.param.name); });

struct StripCase {
  const char* name;
  int style;
  int background;
  int strip_row;
};

class StripChoiceTest : public RoutineTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(StripChoiceTest, TakesTheGlyphsFromTheStripForTheColourUnderTheText) {
  const StripCase& c = GetParam();
  // The patch is larger than the text, which covers columns 110 to 209 and rows 110 to 131, so
  // each cell lies on one colour.
  platform_->Fill(100, 100, 400, 140, c.background);
  FontText(*platform_, "Wimpel 42!", c.style, 110, 110);
  ExpectText("Wimpel 42!", c.strip_row, 110, 110, c.background);
  EXPECT_EQ(platform_->drawing_page(), kVisiblePage);
}

// Style 1 takes the upper strip on dark grey and the lower one on the other colours tested; style
// 2 does the reverse. The swap keeps the colours alike: on blue 1, ink 15 gives yellow 14 and ink
// 6 gives light grey 7, as the opposite strips do on dark grey.
INSTANTIATE_TEST_SUITE_P(StylesAndBackgrounds, StripChoiceTest,
                         ::testing::Values(StripCase{"Style1OnGrey", 1, kDarkGrey, kUpperStrip},
                                           StripCase{"Style2OnGrey", 2, kDarkGrey, kLowerStrip},
                                           StripCase{"Style1OnBlue", 1, kBlue, kLowerStrip},
                                           StripCase{"Style2OnBlue", 2, kBlue, kUpperStrip},
                                           StripCase{"Style1OnBlack", 1, kBlack, kLowerStrip},
                                           StripCase{"Style2OnWhite", 2, kWhite, kUpperStrip},
                                           StripCase{"Style0OnGrey", 0, kDarkGrey, kUpperStrip}),
                         [](const auto& test) { return std::string(test.param.name); });

// Style 1 on grey would take the upper strip; the single blue pixel makes it the lower one for the
// whole text. Only the B is checked, because the cell of the A contains that pixel.
TEST_F(ScreenTest, OnlyTheColourUnderTheTopLeftCornerChoosesTheStrip) {
  platform_->Fill(200, 200, 200, 200, kBlue);  // grey all round, blue in the corner
  FontText(*platform_, "AB", 1, 200, 200);
  // The corner pixel itself is blue; every other pixel of the text lies on grey.
  const int k = GlyphOf('B');
  for (int row = 1; row < 22; ++row) {
    for (int column = 0; column < 8; ++column) {
      const int expected = GlyphInk(k, column, row) ? (kDarkGrey ^ kLowerInk) : kDarkGrey;
      ASSERT_EQ(PagePixel(*console_, kVisiblePage, 210 + column, 200 + row), expected);
    }
  }
}

TEST_F(ScreenTest, CharacterOutsideTheAlphabetKeepsWhatTheAssemblyStripHeld) {
  // Text is put together in this strip before it goes to the screen, and a character without a
  // glyph leaves its cell there alone. Black is 0, so an empty cell changes nothing under XOR.
  ClearAssemblyStrip(*platform_);
  FontText(*platform_, "y'", 1, 100, 100);
  ExpectText("''", kUpperStrip, 100, 100, kDarkGrey);  // black cells: nothing drawn

  FontText(*platform_, "abc", 1, 100, 150);
  // Only the first cell is rewritten, so this depends on the call just before it having left b and
  // c in the next two.
  FontText(*platform_, "a'y", 1, 100, 200);
  ExpectText("abc", kUpperStrip, 100, 200, kDarkGrey);  // the earlier b and c show through
}

TEST_F(ScreenTest, SameTextTwiceRestoresThePlace) {
  platform_->Fill(50, 60, 300, 90, kBlue);
  FontText(*platform_, "Kijk hier is", 2, 40, 60);  // half on grey, half on blue
  const auto before = Snapshot(kVisiblePage, 0, 29, 639, 320);
  FontText(*platform_, "Pas op.....", 1, 40, 200);
  // XOR with the same pixels undoes the first drawing. Both calls must choose the same strip,
  // which they do because no glyph has ink in its top row and the corner pixel stays grey.
  FontText(*platform_, "Pas op.....", 1, 40, 200);
  EXPECT_EQ(Snapshot(kVisiblePage, 0, 29, 639, 320), before);
}

TEST_F(ScreenTest, StatusTextShowsTheFirstSixtyCharacters) {
  const std::string sixty(60, 'a');
  StatusText(*platform_, sixty + "BCDEFGHIJ");
  // Sixty cells of 10 pixels from column 20 end at column 619, so the check below covers columns
  // 620 to 639.
  ExpectText(sixty, kLowerStrip, 20, 326, kDarkGrey);
  // Nothing beyond the sixtieth cell, and the strip is cleared first.
  for (int x = 620; x < 640; ++x) ASSERT_EQ(PagePixel(*console_, kVisiblePage, x, 330), kDarkGrey);
  StatusText(*platform_, "Kies");
  ExpectText("Kies", kLowerStrip, 20, 326, kDarkGrey);
  // The apostrophe has no glyph, so ExpectText wants plain background here: the 56 cells after the
  // four of the new text, from column 60 on.
  ExpectText(std::string(56, '\''), kLowerStrip, 60, 326, kDarkGrey);
}

TEST_F(ScreenTest, ShowTitleClearsTheTitleStripAndWritesStyleTwo) {
  // Had the blue still been there when the text was drawn, style 2 would have taken the upper
  // strip. Finding the lower one shows that the clearing comes first.
  platform_->Fill(0, 1, 639, 27, kBlue);
  ShowTitle(*platform_, "Leerkrachtenmenu");
  ExpectText("Leerkrachtenmenu", kLowerStrip, 20, 5, kDarkGrey);
  EXPECT_EQ(PagePixel(*console_, kVisiblePage, 639, 1), kDarkGrey);
  EXPECT_EQ(PagePixel(*console_, kVisiblePage, 0, 27), kDarkGrey);
}

TEST_F(ScreenTest, CopyRegionTakesTheHiddenRectangleToItsDestination) {
  // The source must be painted on the hidden page, and the page is switched back because
  // CopyRegion is expected to end with the visible one.
  platform_->SetDrawingPage(kHiddenPage);
  platform_->Fill(10, 20, 29, 29, kRed);
  platform_->Fill(30, 20, 49, 29, kBlue);
  platform_->SetDrawingPage(kVisiblePage);
  // The source is 40 by 10 pixels, so it lands on columns 300 to 339 and rows 100 to 109. The two
  // colours show that left and right keep their places, and the points at column 340 and row 110
  // lie just outside.
  CopyRegion(*platform_, 10, 20, 49, 29, 300, 100);
  EXPECT_EQ(PagePixel(*console_, kVisiblePage, 300, 100), kRed);
  EXPECT_EQ(PagePixel(*console_, kVisiblePage, 319, 109), kRed);
  EXPECT_EQ(PagePixel(*console_, kVisiblePage, 320, 100), kBlue);
  EXPECT_EQ(PagePixel(*console_, kVisiblePage, 339, 109), kBlue);
  EXPECT_EQ(PagePixel(*console_, kVisiblePage, 340, 100), kDarkGrey);
  EXPECT_EQ(PagePixel(*console_, kVisiblePage, 300, 110), kDarkGrey);
  EXPECT_EQ(platform_->drawing_page(), kVisiblePage);
}

}  // namespace
}  // namespace parade::testing
