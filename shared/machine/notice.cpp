/*
 * Lays a one-line message over a band of the shown page by writing the display planes directly,
 * and later puts the old rows back. ShowNotice saves the band in the Notice it returns, and
 * WithdrawNotice copies it back from there, so the caller has to keep that object in between.
 */
#include <algorithm>
#include <cstring>

#include "shared/machine/console_state.h"
#include "shared/machine/platform.h"
#include "shared/textfont/text_font.h"

namespace parade {

namespace {
constexpr int kGlyphHeight = 14;

std::uint8_t* Row(ConsoleState& state, int page, int plane, int y) {
  return &state.planes[plane][kPageOffset[page] + static_cast<std::uint32_t>(y * kBytesPerRow)];
}
}  // namespace

Platform::Notice Platform::ShowNotice(int y1, int y2, int background, int colour,
                                      std::string_view text) {
  Notice notice;
  auto& state = console_.state();
  // The notice returned here still has page -1, which makes withdrawing it a no-op.
  if (state.video_mode != kGraphicsMode) return notice;
  y1 = std::clamp(y1, 0, kScreenHeight - 1);
  y2 = std::clamp(y2, y1, kScreenHeight - 1);
  notice.page = state.shown_page;
  notice.y1 = y1;
  notice.y2 = y2;
  const std::size_t rows = static_cast<std::size_t>(y2 - y1 + 1);
  // The planes lie one after another: a band of 20 rows at 80 bytes takes 1600 bytes a plane, so
  // plane 2 starts at 3200.
  notice.covered.resize(4 * rows * kBytesPerRow);
  for (int plane = 0; plane < 4; ++plane) {
    std::memcpy(&notice.covered[static_cast<std::size_t>(plane) * rows * kBytesPerRow],
                Row(state, notice.page, plane, y1), rows * kBytesPerRow);
  }
  // One byte column per character, ink only: the background shows between the strokes.
  text = text.substr(0, kBytesPerRow);
  const int first_column = (kBytesPerRow - static_cast<int>(text.size())) / 2;
  // In a band of 20 rows the text starts 3 rows down; in one lower than a glyph it starts at the
  // top and is cut off at y2.
  const int top = y1 + std::max(0, (y2 - y1 + 1 - kGlyphHeight) / 2);
  for (int plane = 0; plane < 4; ++plane) {
    const std::uint8_t fill = (background >> plane & 1) != 0 ? 0xFF : 0x00;
    for (int y = y1; y <= y2; ++y)
      std::memset(Row(state, notice.page, plane, y), fill, kBytesPerRow);
    const bool ink = (colour >> plane & 1) != 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const TextGlyph& glyph = TextFontGlyph(static_cast<unsigned char>(text[i]));
      for (int g = 0; g < kGlyphHeight && top + g <= y2; ++g) {
        std::uint8_t& cell = Row(state, notice.page, plane, top + g)[first_column + i];
        // A plane in the colour gets the glyph's bits set, the others get them cleared, so the
        // strokes take exactly that colour over any background.
        cell = static_cast<std::uint8_t>(ink ? cell | glyph[g] : cell & ~glyph[g]);
      }
    }
  }
  DisplayChanged(0);
  return notice;
}

void Platform::WithdrawNotice(const Notice& notice) {
  if (notice.page < 0) return;
  auto& state = console_.state();
  const std::size_t rows = static_cast<std::size_t>(notice.y2 - notice.y1 + 1);
  for (int plane = 0; plane < 4; ++plane) {
    // The saved page is used, since another one may be shown by now.
    std::memcpy(Row(state, notice.page, plane, notice.y1),
                &notice.covered[static_cast<std::size_t>(plane) * rows * kBytesPerRow],
                rows * kBytesPerRow);
  }
  DisplayChanged(0);
}

}  // namespace parade
