// The routines this program has in a form of its own.
#include <string>

#include "games/game5/game5.h"
#include "shared/input/input.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade::game5 {

void FontText(Platform& platform, std::string_view text, int /*style*/, int x, int y) {
  SubId sub(platform, 108);
  if (text.empty()) return;
  platform.SetDrawingPage(kHiddenPage);
  // Cleared first: a character outside the alphabet leaves its cell empty.
  platform.Fill(0, kUpperGlyphStripRow, 639, kUpperGlyphStripRow + 21, kBlack);
  PasteFontText(platform, text, kLowerGlyphStripRow, kUpperGlyphStripRow, x, y);
}

void UseOwnNumbering(Platform& platform) {
  platform.trace().text_box_sub_id = 112;
  platform.trace().wait_key_from_sub_id = 111;
}

void RestorePictureFont(Platform& platform) {
  ShowPicture(platform, 1, 0, kAssemblyStripRow, 639, 349, 0, kAssemblyStripRow);
}

std::string ChooseKey(Platform& platform) {
  SubId sub(platform, 114);
  StatusText(platform, "Kies 1, 2, 3 of 4.....");
  const std::string key = WaitKeyFrom(platform, "1234");
  platform.Fill(0, 115, 639, 320, kDarkGrey);
  ClearStatus(platform);
  return key;
}

}  // namespace parade::game5
