/*
 * Turns typed text into key codes in two steps: CharactersOf decodes UTF-8 into code points, and
 * KeysFromTypedCharacter gives the ASCII keys for one of them. Accented Latin letters fold to
 * their base letter and ligatures to two letters, by way of the tables here. A character with no
 * such form gives no keys, and malformed bytes are skipped rather than reported.
 */
#include "shared/typing/typed_text.h"

#include <array>

namespace parade {

namespace {

// The base letter of each character of a Latin block, from its canonical decomposition: "."
// for a character that is no letter with a diacritic, "*" for a ligature (below).
struct LatinBlock {
  // The code point that base_letters[0] stands for; the others follow by offset.
  char32_t first;
  std::string_view base_letters;
};
constexpr std::array<LatinBlock, 3> kLatinBlocks{{
    {0x00C0,
     "AAAAAA*CEEEEIIIIDNOOOOO.OUUUUY**aaaaaa*ceeeeiiiidnooooo.ouuuuy*yAaAaAaCcCcCcCcDdDdEeEeEeEeEe"
     "GgGgGgGgHhHhIiIiIiIiIi**JjKkkLlLlLlLlLlNnNnNnnNnOoOoOo**RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYy"
     "YZzZzZzs"},
    {0x0180,
     "................................Oo.............Uu............................AaIiOoUuUuUuUu"
     "Uu.AaAa....GgKkOoOo..j...Gg..NnAa....AaAaEeEeIiIiOoOoRrRrUuUuSsTt..Hh......AaEeOoOoOoOoYy.."
     ".........................."},
    {0x1E00,
     "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFfGgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMmMmMmNnNnNnNnOoOoOoOoPpPpRrRr"
     "RrRrSsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVvWwWwWwWwWwXxXxYyZzZzZzhtwy....*.AaAaAaAaAaAaAaAaAaAaAaAa"
     "EeEeEeEeEeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOoOoOoUuUuUuUuUuUuUuYyYyYyYy......"},
}};
// Letters are found by offset, so one character too few or too many in a table would shift all
// that follow it. These checks catch a wrong length when compiling.
static_assert(kLatinBlocks[0].base_letters.size() == 0x0180 - 0x00C0);
static_assert(kLatinBlocks[1].base_letters.size() == 0x0250 - 0x0180);
static_assert(kLatinBlocks[2].base_letters.size() == 0x1F00 - 0x1E00);

// Letters that are two letters for a Dutch typist.
struct Ligature {
  char32_t character;
  std::string_view letters;
};
constexpr std::array<Ligature, 10> kLigatures{{
    {0x00C6, "AE"},
    {0x00DE, "TH"},
    {0x00DF, "ss"},
    {0x00E6, "ae"},
    {0x00FE, "th"},
    {0x0132, "IJ"},
    {0x0133, "ij"},
    {0x0152, "OE"},
    {0x0153, "oe"},
    {0x1E9E, "SS"},
}};

// Ligatures go first, as the blocks hold just a "*" for them. For é, 0x00E9 - 0x00C0 is offset 41
// of the first block, an "e".
std::string_view FoldedLatin(char32_t character) {
  for (const Ligature& ligature : kLigatures) {
    if (ligature.character == character) return ligature.letters;
  }
  for (const LatinBlock& block : kLatinBlocks) {
    // The first test keeps the unsigned subtraction from wrapping below the block's start.
    if (character < block.first || character - block.first >= block.base_letters.size()) continue;
    const std::string_view letter = block.base_letters.substr(character - block.first, 1);
    return letter == "." || letter == "*" ? std::string_view{} : letter;
  }
  return {};
}

}  // namespace

std::vector<std::uint16_t> KeysFromTypedCharacter(char32_t character) {
  // Control characters and DEL fall outside this range and end up with no keys.
  if (character >= 0x20 && character < 0x7F) return {static_cast<std::uint16_t>(character)};
  std::vector<std::uint16_t> keys;
  for (const char letter : FoldedLatin(character))
    keys.push_back(static_cast<std::uint8_t>(letter));
  return keys;
}

std::vector<char32_t> CharactersOf(std::string_view utf8) {
  std::vector<char32_t> characters;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    // The lead byte tells the length of the sequence; 0 marks a continuation byte with no lead
    // before it.
    const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || at + length > utf8.size()) {
      ++at;
      continue;
    }
    // The mask keeps the lead's payload bits. For the bytes C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 |
    // 0x29 gives 0xE9, é.
    char32_t character = length == 1 ? lead : lead & (0x7F >> length);
    bool whole = true;
    for (int i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(utf8[at + i]);
      whole = whole && (next & 0xC0) == 0x80;
      character = character << 6 | (next & 0x3F);
    }
    // Moves on by one byte, not by the length, because the byte that broke the sequence may start
    // a character itself.
    if (!whole) {
      ++at;
      continue;
    }
    at += length;
    characters.push_back(character);
  }
  return characters;
}

}  // namespace parade
