#include "games/game6/game6.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade::game6 {

namespace {

// The stand's legs: five lines to each side of its foot.
void DrawLegs(Platform& platform) {
  for (int i = 1; i <= 5; ++i) {
    platform.Line(416 + i, 284, 456 + i, 310, kBlack);
    platform.Line(423 - i, 284, 383 - i, 310, kBlack);
  }
}

}  // namespace

void DrawRoom(Platform& platform) {
  platform.Fill(0, 29, 639, 320, kYellow);
  platform.Fill(200, 250, 638, 254, kBlack);
  platform.Fill(417, 237, 422, 284, kBlack);
  platform.Fill(200, 242, 638, 246, kBlack);
  platform.Fill(217, 245, 621, 251, kScreenSurface);
  platform.Outline(215, 243, 623, 252, kBlack);
  platform.Outline(216, 243, 622, 252, kBlack);
  DrawLegs(platform);
}

// Each paste leaves the strip's bottom row behind, so the surface grows up out of its case.
void RollUpScreen(Platform& platform) {
  platform.Capture(200, 237, 638, 247);
  for (int y = 237; y >= 60; --y) platform.Paste(200, y, PasteMode::kReplace);
}

void LightSwitch(Platform& platform, char mode) {
  SubId sub(platform, 204);
  const int colour = mode == 'u' ? kDarkGrey : kYellow;
  platform.Fill(0, 29, 639, 59, colour);
  platform.Fill(0, 60, 416, 64, colour);
  platform.Fill(423, 60, 639, 64, colour);
  platform.Fill(0, 59, 199, 320, colour);
  platform.Fill(200, 255, 639, 320, colour);
  platform.Fill(639, 50, 639, 255, colour);
  platform.Fill(199, 70, 214, 249, colour);
  platform.Fill(624, 70, 639, 249, colour);
  platform.Fill(417, 252, 422, 284, kBlack);
  DrawLegs(platform);
}

}  // namespace parade::game6
