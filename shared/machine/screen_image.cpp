/*
 * Draws the console's screen into an image of one byte per pixel, row after row, each byte a
 * colour number from 0 to 15. RenderShownScreen picks the page or the text renderer by the video
 * mode. Both fill the image in groups of eight pixels, leftmost pixel from the highest bit.
 */
#include "shared/machine/screen_image.h"

#include "shared/textfont/text_font.h"

namespace parade {

void RenderPage(const Console& console, int page, ScreenImage& image) {
  const std::span<const std::uint8_t> planes[4] = {console.Plane(0), console.Plane(1),
                                                   console.Plane(2), console.Plane(3)};
  const std::uint32_t base = kPageOffset[page & 1];
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int column = 0; column < kBytesPerRow; ++column) {
      // The cast keeps the offset within 16 bits: one past 65535 wraps round to 0.
      const auto offset = static_cast<std::uint16_t>(base + y * kBytesPerRow + column);
      const std::uint8_t bytes[4] = {planes[0][offset], planes[1][offset], planes[2][offset],
                                     planes[3][offset]};
      std::uint8_t* out = &image[static_cast<std::size_t>(y * kScreenWidth + column * 8)];
      for (int bit = 0; bit < 8; ++bit) {
        const int mask = 0x80 >> bit;
        // Plane n supplies bit n of the colour, so a pixel set in planes 0 and 2 alone becomes 1 +
        // 4 = 5.
        out[bit] =
            static_cast<std::uint8_t>(((bytes[0] & mask) ? 1 : 0) | ((bytes[1] & mask) ? 2 : 0) |
                                      ((bytes[2] & mask) ? 4 : 0) | ((bytes[3] & mask) ? 8 : 0));
      }
    }
  }
}

void RenderTextScreen(const Console& console, ScreenImage& image) {
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell cell = console.TextAt(row, column);
      const TextGlyph& glyph = TextFontGlyph(cell.character);
      const std::uint8_t foreground = cell.attribute & 0x0F;
      // The attribute's top bit is dropped: 0x1E and 0x9E both give colour 14 on background 1.
      const std::uint8_t background = (cell.attribute >> 4) & 0x07;
      for (int y = 0; y < 14; ++y) {
        std::uint8_t* out =
            &image[static_cast<std::size_t>((row * 14 + y) * kScreenWidth + column * 8)];
        for (int x = 0; x < 8; ++x) out[x] = (glyph[y] & (0x80 >> x)) ? foreground : background;
      }
    }
  }
}

void RenderShownScreen(const Console& console, ScreenImage& image) {
  if (console.VideoMode() == kGraphicsMode) {
    RenderPage(console, console.ShownPage(), image);
  } else {
    RenderTextScreen(console, image);
  }
}

}  // namespace parade
