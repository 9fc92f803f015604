#include "games/game7/game7.h"
#include "shared/input/input.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade::game7 {

namespace {

// The boxes on the pole's foot: colour 16 lies above the mode's sixteen colours, and the
// display makes of it what its four planes hold.
constexpr int kFootBoxes = 16;

struct Point {
  int x;
  int y;
};

// Sign k's place in the grid, row 0..2 and column 1..4.
Point GridCell(int k) {
  const int r = (k - 1) / 4;
  return {k - 4 * r, r};
}

// Small corrections that centre some signs on the pole.
struct PoleCorrection {
  int dx1 = 0;
  int dy1 = 0;
  int dx2 = 0;
  int dxd = 0;
};
PoleCorrection CorrectionOf(int k) {
  switch (k) {
    case 2:
      return {0, 0, 0, 1};
    case 4:
      return {0, 0, -1, 0};
    case 5:
      return {0, 0, 0, 2};
    case 6:
      return {-1, 0, 0, 2};
    case 9:
      return {0, 0, 0, 1};
    case 10:
      return {0, 0, 0, 2};
    case 11:
      return {0, 0, 0, 1};
    case 12:
      return {0, 1, 0, 0};
    default:
      return {};
  }
}

}  // namespace

void FrameSign(Platform& platform, int k, int colour) {
  SubId sub(platform, 901);
  const Point cell = GridCell(k);
  platform.Outline(100 * cell.x - 95, 80 * cell.y + 45, 100 * cell.x + 5, 80 * cell.y + 125,
                   colour);
}

void DrawPole(Platform& platform) {
  SubId sub(platform, 902);
  platform.Fill(555, 39, 565, 204, kBlack);
  platform.Fill(550, 203, 570, 311, kBlack);
  for (int i = 1; i <= 5; ++i) {
    platform.Line(549 + i, 203, 555 + i, 198, kBlack);
    platform.Line(571 - i, 203, 565 - i, 197, kBlack);
    platform.Fill(551, 20 * i + 190, 569, 20 * i + 197, kFootBoxes);
  }
}

void DrawSignGrid(Platform& platform) {
  SubId sub(platform, 905);
  platform.Fill(0, 30, 514, 320, kDarkGrey);
  DrawPole(platform);
  for (int k = 1; k <= kPoleSigns; ++k) {
    const signs::Rect image = signs::RectOf(kSheet, SignOf(k).at);
    const Point cell = GridCell(k);
    // The first row of the grid takes one column less of each sign.
    const int x2 = k <= 4 ? image.x2 - 1 : image.x2;
    CopyRegion(platform, image.x1, image.y1, x2, image.y2, 100 * cell.x - 90, 50 + 80 * cell.y);
  }
  DrawPole(platform);
}

void PutOnPole(Platform& platform, int k, PolePlace place) {
  SubId sub(platform, 906);
  if (place == PolePlace::kWipe) {
    platform.Fill(515, 50, 554, 199, kDarkGrey);
    platform.Fill(555, 50, 565, 199, kBlack);
    platform.Fill(566, 50, 606, 199, kDarkGrey);
    return;
  }
  const signs::Rect image = signs::RectOf(kSheet, SignOf(k).at);
  const PoleCorrection c = CorrectionOf(k);
  const int yd = place == PolePlace::kUpper ? 50 : 125;
  CopyRegion(platform, image.x1 + c.dx1, image.y1 + c.dy1, image.x2 + c.dx2, image.y2, 515 + c.dxd,
             yd);
  if (k == 6) platform.Line(516, yd + 25, 516, yd + 50, kDarkGrey);
}

int MovedSign(const std::string& key, int sign) {
  if (key == kRightArrowKey) return sign < kPoleSigns ? sign + 1 : sign;
  if (key == kLeftArrowKey) return sign > 1 ? sign - 1 : sign;
  if (key == kUpArrowKey) return sign <= 4 ? sign + 8 : sign - 4;
  if (key == kDownArrowKey) return sign >= 9 ? sign - 8 : sign + 4;
  return sign;
}

}  // namespace parade::game7
