/*
 * Parses glyph art in one pass and stops at the first mistake with the file and line. Since the
 * names are checked in order, glyph i of the result belongs to names[i], and callers can index by
 * position.
 */
#include "shared/textfont/glyph_art.h"

#include <fstream>
#include <stdexcept>

namespace parade {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, int line, const std::string& what) {
  throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + what);
}

}  // namespace

GlyphArt ReadGlyphArt(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::string>& names) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot open glyph art");
  GlyphArt art{width, height, {}};
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    // Empty lines may stand between glyphs but not among the rows, where they fail the width
    // check.
    if (text.empty()) continue;
    const std::string prefix = "glyph ";
    if (text.rfind(prefix, 0) != 0) Fail(file, line, "expected 'glyph NAME', found '" + text + "'");
    ArtGlyph glyph{text.substr(prefix.size()), {}};
    const std::size_t index = art.glyphs.size();
    // Must come before names[index] is read below, which would otherwise run past the end.
    if (index >= names.size())
      Fail(file, line, "more than " + std::to_string(names.size()) + " glyphs");
    if (glyph.name != names[index]) {
      Fail(file, line,
           "glyph " + std::to_string(index + 1) + " must be '" + names[index] + "', found '" +
               glyph.name + "'");
    }
    for (int row = 0; row < height; ++row) {
      // Counted before the read, so a file that ends early is reported at the line where the row
      // was due.
      ++line;
      if (!std::getline(in, text)) Fail(file, line, "glyph '" + glyph.name + "' ends early");
      // A trailing blank or a carriage return left by getline counts as a character too.
      if (static_cast<int>(text.size()) != width) {
        Fail(file, line, "a glyph row must have " + std::to_string(width) + " characters");
      }
      for (char c : text) {
        if (c != '#' && c != '.') Fail(file, line, "a glyph row holds only '#' and '.'");
        glyph.pixels.push_back(c == '#' ? 1 : 0);
      }
    }
    art.glyphs.push_back(std::move(glyph));
  }
  // Only too few glyphs can get here, as the loop rejects a surplus.
  if (art.glyphs.size() != names.size()) {
    Fail(file, line,
         "expected " + std::to_string(names.size()) + " glyphs, found " +
             std::to_string(art.glyphs.size()));
  }
  return art;
}

}  // namespace parade
