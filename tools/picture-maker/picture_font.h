#pragma once

#include <string>
#include <vector>

namespace parade {

inline constexpr int kPictureGlyphWidth = 8;
inline constexpr int kPictureGlyphHeight = 22;

// Glyph names of the picture font in alphabet order: the 80 glyphs of one strip.
std::vector<std::string> PictureFontNames();

}  // namespace parade
