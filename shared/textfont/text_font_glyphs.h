#pragma once

#include <array>

#include "shared/textfont/text_font.h"

namespace parade {

inline constexpr unsigned char kFirstTextCharacter = 32;
inline constexpr unsigned char kLastTextCharacter = 126;

// Generated from art/font/text-font.txt: the glyphs of characters 32..126 in order.
extern const std::array<TextGlyph, kLastTextCharacter - kFirstTextCharacter + 1> kTextFontGlyphs;

}  // namespace parade
