// The sign growing out of its centre and the answer key after it, on an in-process console
// with the sign sheet on the hidden page.
#include <string>

#include "games/game5/game5.h"
#include "shared/png/indexed_png.h"
#include "shared/screen/screen.h"
#include "tests/game5/game5_fixture.h"
#include "tests/input/key_feeder.h"

namespace parade::testing {
namespace {

struct SheetPoint {
  int x, y;
};

// The points of the signs on picture 15, in turn order.
constexpr SheetPoint kPoints[kTurns] = {
    {20, 23},   {114, 23},  {217, 96},  {20, 96},   {319, 96},  {118, 96},  {209, 23},  {303, 23},
    {17, 174},  {225, 174}, {419, 96},  {114, 172}, {161, 249}, {434, 174}, {536, 174}, {512, 249},
    {404, 249}, {332, 174}, {295, 249}, {20, 249},  {398, 23},  {492, 23}};

class Growth : public Game5Run {
 protected:
  Growth() {
    sheet_.LoadRows(15, 0, 297);
    ClearMain(sheet_.platform());
  }

  // The main area must be dark grey but for the part of the sheet from (sx, sy) at (xd, yd).
  std::string Placed(int sx, int sy, int width, int height, int xd, int yd) {
    ScreenImage expected;
    expected.fill(kDarkGrey);
    const ScreenImage hidden = sheet_.Hidden();
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        expected[(yd + y) * kScreenWidth + xd + x] = hidden[(sy + y) * kScreenWidth + sx + x];
      }
    }
    return Difference(sheet_.Visible(), expected, 0, 29, 639, 320);
  }

  void Shot(const std::string& name) {
    WriteIndexedPng(shots() / (name + ".png"), sheet_.Visible());
  }

  PictureConsole sheet_;
};

TEST_F(Growth, FirstStepIsTheMiddleAndTheLastTheWholeSignOfEveryRow) {
  for (int t = 1; t <= kTurns; ++t) {
    SCOPED_TRACE("sign " + std::to_string(t));
    const SheetPoint point = kPoints[t - 1];
    ClearMain(sheet_.platform());
    game5::ShowGrowthStep(sheet_.platform(), t, 1);
    // 57 x 32 from the middle of the 97 x 72 sign, which starts at (x - 1, y - 23).
    EXPECT_EQ(Placed(point.x - 1 + 20, point.y - 23 + 20, 57, 32, 271, 150), "");
    if (t == 1) Shot("first-step");
    game5::GrowSign(sheet_.platform(), t);
    EXPECT_EQ(Placed(point.x - 1, point.y - 23, 97, 72, 251, 130), "");
    if (t == 1) Shot("last-step");
  }
  ExpectGolden("first-step");
  ExpectGolden("last-step");
}

TEST_F(Growth, EachStepAddsTwoPixelsOnEverySide) {
  const SheetPoint point = kPoints[0];
  for (int a = 1; a <= 11; ++a) {
    SCOPED_TRACE("step " + std::to_string(a));
    game5::ShowGrowthStep(sheet_.platform(), 1, a);
    const int grown = 2 * (a - 1);
    EXPECT_EQ(Placed(point.x + 19 - grown, point.y - 3 - grown, 57 + 2 * grown, 32 + 2 * grown,
                     271 - grown, 150 - grown),
              "");
  }
}

TEST_F(Growth, KeysPressedWhileTheSignGrowsAreThrownAway) {
  for (const char key : std::string("13"))
    sheet_.console().PushKey(static_cast<unsigned char>(key));
  game5::GrowSign(sheet_.platform(), 1);
  KeyFeeder feeder(sheet_.console(), Keys("4"));
  EXPECT_EQ(game5::ChooseKey(sheet_.platform()), "4");
  EXPECT_EQ(feeder.delivered(), 1u);
}

}  // namespace
}  // namespace parade::testing
