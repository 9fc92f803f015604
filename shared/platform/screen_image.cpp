/*
 * Turns the console's video memory into one colour number per pixel, from four bit planes in
 * graphics mode or from character cells and font glyphs otherwise. The palette is not applied to
 * the image; it is only copied into the snapshot that ReadShownState takes, so that comparing two
 * snapshots tells whether the screen has to be drawn anew.
 */
#include "shared/platform/screen_image.h"

#include <cstring>

#include "shared/textfont/text_font.h"

namespace parade {

void RenderPage(const ConsoleState& state, int page, ScreenImage& image) {
  const std::uint32_t base = kPageOffset[page & 1];
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int column = 0; column < kBytesPerRow; ++column) {
      const auto offset = static_cast<std::uint16_t>(base + y * kBytesPerRow + column);
      const std::uint8_t bytes[4] = {state.planes[0][offset], state.planes[1][offset],
                                     state.planes[2][offset], state.planes[3][offset]};
      std::uint8_t* out = &image[static_cast<std::size_t>(y * kScreenWidth + column * 8)];
      for (int bit = 0; bit < 8; ++bit) {
        // The top bit is the leftmost pixel and plane n adds 2 to the power n: a bit set in planes
        // 0 and 2 gives colour 5.
        const int mask = 0x80 >> bit;
        out[bit] =
            static_cast<std::uint8_t>(((bytes[0] & mask) ? 1 : 0) | ((bytes[1] & mask) ? 2 : 0) |
                                      ((bytes[2] & mask) ? 4 : 0) | ((bytes[3] & mask) ? 8 : 0));
      }
    }
  }
}

void RenderTextScreen(const ConsoleState& state, ScreenImage& image) {
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell& cell = state.text[row][column];
      const TextGlyph& glyph = TextFontGlyph(cell.character);
      const std::uint8_t foreground = cell.attribute & 0x0F;
      // Attribute 0x1E gives colour 14 on colour 1; the top bit is left out, so backgrounds stay
      // within 0..7.
      const std::uint8_t background = (cell.attribute >> 4) & 0x07;
      for (int y = 0; y < 14; ++y) {
        std::uint8_t* out =
            &image[static_cast<std::size_t>((row * 14 + y) * kScreenWidth + column * 8)];
        for (int x = 0; x < 8; ++x) out[x] = (glyph[y] & (0x80 >> x)) ? foreground : background;
      }
    }
  }
}

void RenderShownScreen(const ConsoleState& state, ScreenImage& image) {
  if (state.video_mode == kGraphicsMode) {
    RenderPage(state, state.shown_page, image);
  } else {
    RenderTextScreen(state, image);
  }
}

bool ShownState::operator==(const ShownState& other) const {
  // The pixels are not compared: a change in them counts only through display_changes.
  return display_changes == other.display_changes && video_mode == other.video_mode &&
         shown_page == other.shown_page && border_colour == other.border_colour &&
         std::memcmp(palette, other.palette, sizeof palette) == 0;
}

ShownState ReadShownState(const ConsoleState& state) {
  ShownState shown{};
  shown.display_changes = state.display_changes.load();
  shown.video_mode = state.video_mode;
  shown.shown_page = state.shown_page;
  shown.border_colour = state.border_colour;
  std::memcpy(shown.palette, state.palette, sizeof shown.palette);
  return shown;
}

}  // namespace parade
