// Framed text boxes: geometry, shadow, lines and the line table.
#include <string>

#include "shared/screen/screen.h"
#include "tests/screen/screen_fixture.h"

namespace parade::testing {
namespace {

using BoxTest = RoutineTest;

struct Point {
  int x, y, colour;
};

// A mismatch is a non-fatal EXPECT that names its coordinates, so one run reports every wrong
// point instead of stopping at the first.
void ExpectPoints(const Console& console, std::initializer_list<Point> points) {
  for (const Point& point : points) {
    EXPECT_EQ(PagePixel(console, kVisiblePage, point.x, point.y), point.colour)
        << "(" << point.x << "," << point.y << ")";
  }
}

// A box is 10 pixels per character plus 30 wide, and 25 per line plus 25 high. These 26 characters
// give 290 by 50, centred on column 320 and row 175: columns 175 to 465, rows 150 to 200. The
// shadow lies 5 pixels right and down, so it starts at row 155 on the right and at column 180
// below, and ends at (470,205).
TEST_F(BoxTest, OneLineOfTwentySixCharactersIsCentredWithItsShadow) {
  CentredBox(*platform_, 1, 1, "Druk op de Code-toets.....");
  ExpectPoints(*console_, {
                              {175, 150, kBlack},
                              {465, 150, kBlack},  // outline corners
                              {175, 200, kBlack},
                              {465, 200, kBlack},
                              {174, 150, kDarkGrey},
                              {175, 149, kDarkGrey},
                              {176, 151, kBlue},
                              {464, 199, kBlue},  // inside
                              {466, 154, kDarkGrey},
                              {466, 155, kBlack},  // right shadow
                              {470, 205, kBlack},
                              {471, 205, kDarkGrey},
                              {470, 206, kDarkGrey},
                              {179, 205, kDarkGrey},
                              {180, 205, kBlack},  // lower shadow
                              {180, 201, kBlack},
                          });
  // Text starts 15 pixels inside the left and top edges: 175 + 15 and 150 + 15.
  ExpectText("Druk op de Code-toets.....", kLowerStrip, 190, 165, kBlue);
}

// The longest of the ten lines, here the ninth, sets the width: 39 * 10 + 30 = 420, so columns 110
// to 530.
TEST_F(BoxTest, TenLineFairMenuIsCentredAtItsPlace) {
  const std::string longest = "kraam 7 = Paalklimmen met 2 borden.....";
  ASSERT_EQ(longest.size(), 39u);
  CentredBox(*platform_, 10, 1, "a/ /c/d/e/f/g/h/" + longest + "/j");
  ExpectPoints(*console_, {{110, 38, kBlack},
                           {530, 313, kBlack},
                           {109, 38, kDarkGrey},
                           {110, 37, kDarkGrey},
                           {111, 39, kBlue},
                           {535, 318, kBlack},
                           {536, 318, kDarkGrey}});
  // The first line stands at 38 + 15 and the ninth eight steps of 25 lower, at row 253.
  ExpectText(longest, kLowerStrip, 125, 38 + 25 * 9 - 10, kBlue);
}

// Top edge of a centred box by its number of lines: halves go to the even neighbour.
class CentredTopTest : public RoutineTest, public ::testing::WithParamInterface<int> {};

TEST_P(CentredTopTest, TopEdgeFollowsTheTable) {
  // Entry 0 only fills the place, so that n is the index. Two lines are 75 high, and (350 - 75) /
  // 2 = 137.5 becomes 138; four lines give 112.5, which becomes 112.
  constexpr int kTop[] = {0, 150, 138, 125, 112, 100, 88, 75, 62, 50, 38};
  const int n = GetParam();
  std::string text = "abcd";
  // The added lines are shorter than the first, so the box keeps columns 285 to 355 for every n.
  for (int i = 2; i <= n; ++i) text += "/ab";
  CentredBox(*platform_, n, 2, text);
  const int y1 = kTop[n];
  const int y2 = y1 + 25 * n + 25;
  ExpectPoints(*console_, {{285, y1, kBlack},
                           {285, y1 - 1, kDarkGrey},
                           {285, y2, kBlack},
                           {289, y2 + 1, kDarkGrey},
                           {290, y2 + 1, kBlack},
                           {285, y2 + 6, kDarkGrey},
                           {355, y2, kBlack}});
}

INSTANTIATE_TEST_SUITE_P(OneToTenLines, CentredTopTest, ::testing::Range(1, 11));

TEST_F(BoxTest, TextBoxLinesAreTwentyFivePixelsApartAndASpaceLineDrawsNothing) {
  TextBox(*platform_, 200, 50, 3, 1, "Dit is/ /de tuin.");
  ExpectPoints(*console_,
               {{200, 50, kBlack}, {310, 150, kBlack}, {315, 155, kBlack}, {316, 155, kDarkGrey}});
  ExpectText("Dit is", kLowerStrip, 215, 65, kBlue);
  // The space has no ink, so its cell must be plain blue; it still takes up a line, which puts the
  // next text at row 115.
  ExpectText(" ", kLowerStrip, 215, 90, kBlue);
  ExpectText("de tuin.", kLowerStrip, 215, 115, kBlue);
}

TEST_F(BoxTest, LineTableIsEmptyAfterEveryCall) {
  TextBox(*platform_, 100, 100, 3, 1, "eerste/tweede/derde");
  platform_->Fill(0, 29, 639, 320, kDarkGrey);
  // Lines left over in the table would be drawn at rows 140 to 161 and 165 to 186. The shadow of
  // this one-line box ends at row 155, so the check below starts at 156.
  TextBox(*platform_, 100, 100, 1, 1, "een");
  ExpectText("een", kLowerStrip, 115, 115, kBlue);
  // Where lines 2 and 3 of the earlier box stood, below the one-line box, all is grey.
  const auto below = Snapshot(kVisiblePage, 100, 156, 400, 190);
  EXPECT_EQ(below, std::vector<std::uint8_t>(below.size(), kDarkGrey));
}

TEST_F(BoxTest, BoxesLeaveTheHiddenPageWorkspaceAndDrawingPageAlone) {
  // The comparison stops at row 283, above the two font strips at rows 306 and 328.
  const auto workspace = Snapshot(kHiddenPage, 0, 0, 639, 283);
  CentredBox(*platform_, 2, 1, "Wil je het verhaal van de familie/Tamvelde nog eens zien");
  EXPECT_EQ(Snapshot(kHiddenPage, 0, 0, 639, 283), workspace);
  EXPECT_EQ(platform_->drawing_page(), kVisiblePage);
}

}  // namespace
}  // namespace parade::testing
