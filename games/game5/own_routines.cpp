// The routines this program has in a form of its own.
#include <string>

#include "games/game5/game5.h"
#include "shared/gameframe/gameframe.h"
#include "shared/input/input.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade::game5 {

void FontText(Platform& platform, std::string_view text, int /*style*/, int x, int y) {
  SubId sub(108);
  if (text.empty()) return;
  platform.SetDrawingPage(kHiddenPage);
  platform.Fill(0, kUpperGlyphStripRow, 639, kUpperGlyphStripRow + 21, kBlack);
  const int length = static_cast<int>(text.size());
  for (int i = 1; i <= length; ++i) {
    const std::size_t position = kFontAlphabet.find(text[static_cast<std::size_t>(i - 1)]);
    if (position == std::string_view::npos) continue;  // the cell stays black
    const int k = static_cast<int>(position) + 1;
    platform.Capture(8 * k - 8, kLowerGlyphStripRow, 8 * k - 1, kLowerGlyphStripRow + 21);
    platform.Paste(10 * i - 10, kUpperGlyphStripRow, PasteMode::kReplace);
  }
  platform.Capture(0, kUpperGlyphStripRow, 10 * length - 1, kUpperGlyphStripRow + 21);
  platform.SetDrawingPage(kVisiblePage);
  platform.Paste(x, y, PasteMode::kExclusiveOr);
}

void UseOwnRoutines() {
  UseFontText(FontText);
  trace.text_box_sub_id = 112;
  trace.wait_key_from_sub_id = 111;
}

void RestorePictureFont(Platform& platform) {
  ShowPicture(platform, 1, 0, kAssemblyStripRow, 639, 349, 0, kAssemblyStripRow);
}

std::string ChooseKey(Platform& platform) {
  SubId sub(114);
  StatusText(platform, "Kies 1, 2, 3 of 4.....");
  const std::string key = WaitKeyFrom(platform, "1234");
  platform.Fill(0, 115, 639, 320, kDarkGrey);
  ClearStatus(platform);
  return key;
}

void ShowTurns(Platform& platform, int n) {
  SubId sub(100);
  DrawTurnCounter(platform, 520, 539, std::to_string(23 - n));
  if (n == 22) platform.Fill(600, 1, 639, 27, kDarkGrey);
}

}  // namespace parade::game5
