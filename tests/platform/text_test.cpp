/*
 * Checks text output from format to screen. FormatUsing is tried alone on formats and values. The
 * fixture tests print through platform_ and read the outcome back from console_, as character
 * cells in text mode and as pixels of a page in graphics mode.
 */
#include <gtest/gtest.h>

#include "tests/support/platform_fixture.h"

namespace parade {
namespace {

TEST(FormatUsing, NumbersAndTexts) {
  struct Case {
    const char* format;
    std::vector<FormatValue> values;
    const char* expected;
  };
  // A run of # right-aligns its number, so 7 in two columns is " 7". A number too wide for its
  // field is written whole after a %, and a # without a value becomes a blank.
  const Case cases[] = {
      {"##) &", {7L, std::string("JAN")}, " 7) JAN"},
      {"##) &", {34L, std::string("ANNE MARIE")}, "34) ANNE MARIE"},
      {"##", {123L}, "%123"},
      {"& en &", {std::string("a"), std::string("b")}, "a en b"},
      {"-#-", {}, "- -"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatUsing(c.format, c.values), c.expected) << c.format;
}

class TextModeTest : public testing::PlatformTest {};

std::string Row(const Console& console, int row) {
  std::string text;
  for (int column = 0; column < kTextColumns; ++column) {
    text += static_cast<char>(console.TextAt(row, column).character);
  }
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the text is empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

TEST_F(TextModeTest, PrintWithAndWithoutLineEndAndColours) {
  platform_->SetTextMode(15, 0, 0);
  platform_->ClearScreen();
  platform_->Print("In ", LineEnd::kNone);
  platform_->Print("SPELmenu");
  platform_->Print("Uw User-nummer is :");
  EXPECT_EQ(Row(*console_, 0), "In SPELmenu");
  EXPECT_EQ(Row(*console_, 1), "Uw User-nummer is :");
  EXPECT_EQ(console_->TextAt(0, 0).attribute, 0x0F);
  EXPECT_EQ(console_->VideoMode(), kTextMode);
}

TEST_F(TextModeTest, ScrollsAtTheBottom) {
  platform_->SetTextMode(7, 0, 0);
  platform_->ClearScreen();
  // Each line ends with a line end, so after regel 26 two lines have scrolled off and regel n
  // stands on row n - 3.
  for (int i = 1; i <= 26; ++i) platform_->Print("regel " + std::to_string(i));
  EXPECT_EQ(Row(*console_, 0), "regel 3");
  EXPECT_EQ(Row(*console_, 23), "regel 26");
  EXPECT_EQ(Row(*console_, 24), "");
}

TEST_F(TextModeTest, GraphicsTextDrawsCellsOnTheDrawingPage) {
  platform_->SetGraphicsMode(0, 1);
  platform_->Fill(0, 0, 639, 349, 3);
  platform_->SetTextColour(7);
  platform_->Locate(2, 26);
  platform_->PrintUsing("##) &", std::vector<FormatValue>{18L, std::string("PIET")});
  // The cell background is black, the ink light grey, and only the cells written change.
  int ink = 0;
  // Cells are 8 by 14 pixels, counted from 1: row 2 is y 14 to 27, column 26 starts at x 25 * 8 =
  // 200, and "18) PIET" fills eight cells.
  for (int y = 14; y < 28; ++y) {
    for (int x = 200; x < 200 + 8 * 8; ++x) {
      const int colour = testing::PagePixel(*console_, 0, x, y);
      EXPECT_TRUE(colour == 0 || colour == 7);
      ink += colour == 7;
    }
  }
  EXPECT_GT(ink, 40);
  EXPECT_EQ(testing::PagePixel(*console_, 0, 199, 20), 3);
  EXPECT_EQ(testing::PagePixel(*console_, 0, 200 + 8 * 8, 20), 3);
  EXPECT_EQ(testing::PagePixel(*console_, 1, 210, 20), 0);
}

}  // namespace
}  // namespace parade
