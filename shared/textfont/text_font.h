#pragma once

#include <array>
#include <cstdint>

namespace parade {
// One 8x14 glyph: row r's bits, most significant bit the leftmost pixel.
using TextGlyph = std::array<std::uint8_t, 14>;
const TextGlyph& TextFontGlyph(
    unsigned char character);  // characters outside 32..126 give the blank glyph
}  // namespace parade
