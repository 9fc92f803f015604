/*
 * Turns Latin-1 bytes into UTF-8, one character at a time.
 */
#include "shared/latin1/latin1.h"

namespace parade {

std::string Utf8FromLatin1(std::string_view text) {
  std::string utf8;
  for (const char character : text) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte < 0x20 || byte == 0x7F) {
      utf8 += ' ';
    } else if (byte < 0x80) {
      utf8 += character;
    } else {
      // Two bytes carry the eight bits: 0xE9 becomes 0xC3 0xA9.
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

}  // namespace parade
