#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace parade {

// One glyph of glyph art: its name and its pixels row by row, 1 for ink.
struct ArtGlyph {
  std::string name;
  std::vector<std::uint8_t> pixels;
  bool Ink(int column, int row, int width) const { return pixels[row * width + column] != 0; }
};

struct GlyphArt {
  int width = 0;
  int height = 0;
  std::vector<ArtGlyph> glyphs;
};

// Reads glyph art blocks of width x height ('glyph NAME', then rows of '#' and '.') and checks
// that the names come in exactly the order given. Throws std::runtime_error "file:line: what".
GlyphArt ReadGlyphArt(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::string>& names);

}  // namespace parade
