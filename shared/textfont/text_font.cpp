/*
 * Looks up a character's glyph by its offset in the table, with entry 0 for characters outside the
 * range.
 */
#include "shared/textfont/text_font.h"

#include "shared/textfont/text_font_glyphs.h"

namespace parade {

const TextGlyph& TextFontGlyph(unsigned char character) {
  if (character < kFirstTextCharacter || character > kLastTextCharacter) return kTextFontGlyphs[0];
  return kTextFontGlyphs[character - kFirstTextCharacter];
}

}  // namespace parade
