// text-font-generator TEXT_FONT_ART OUT.cpp: turns the text font's glyph art into the glyph
// table of the parade_text_font library.
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "shared/textfont/glyph_art.h"

namespace parade {
namespace {

constexpr int kWidth = 8;
constexpr int kHeight = 14;

// The order the art must follow: "space" for 32, then '!' to '~' named by themselves. That makes
// 95 names, the size of the generated array.
std::vector<std::string> TextFontNames() {
  std::vector<std::string> names{"space"};
  for (char c = '!'; c <= '~'; ++c) names.emplace_back(1, c);
  return names;
}

// The art is read and checked in full before the output is opened, so a mistake in it leaves an
// existing output file as it was.
void Generate(const std::string& art_file, const std::string& out_file) {
  const GlyphArt art = ReadGlyphArt(art_file, kWidth, kHeight, TextFontNames());
  std::string text = "// Generated from " + art_file +
                     " by text-font-generator; edit the glyph art, not this file.\n"
                     "#include \"shared/textfont/text_font_glyphs.h\"\n\n"
                     "namespace parade {\n\n"
                     "const std::array<TextGlyph, kLastTextCharacter - kFirstTextCharacter + 1> "
                     "kTextFontGlyphs{{\n";
  for (const ArtGlyph& glyph : art.glyphs) {
    text += "    {{";
    for (int row = 0; row < kHeight; ++row) {
      unsigned bits = 0;
      for (int column = 0; column < kWidth; ++column) {
        // Column 0 is the highest bit: ink in columns 0 and 7 alone gives 0x81.
        if (glyph.Ink(column, row, kWidth)) bits |= 0x80u >> column;
      }
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X", bits);
      text += std::string(row == 0 ? "" : ", ") + byte;
    }
    // The quote after the name matters for the backslash glyph: a backslash ending the line would
    // pull the next table row into the comment.
    text += "}},  // '" + glyph.name + "'\n";
  }
  text += "}};\n\n}  // namespace parade\n";
  // Binary mode keeps the line ends the same on every platform.
  std::ofstream out(out_file, std::ios::binary);
  out << text;
  // A failed open shows up here as well, since the stream then stays in a failed state.
  if (!out.flush()) throw std::runtime_error(out_file + ": cannot write");
}

}  // namespace
}  // namespace parade

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: text-font-generator TEXT_FONT_ART OUT.cpp\n");
    return 1;
  }
  try {
    parade::Generate(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "text-font-generator: %s\n", error.what());
    return 1;
  }
  return 0;
}
