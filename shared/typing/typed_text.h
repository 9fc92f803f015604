#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace parade {

// The keys of a DOS keyboard (printable ASCII) for one character typed on the host's keyboard.
// A Latin letter with a diacritic becomes its base letter ("ë" e, "Ç" C), a ligature its
// letters ("ß" ss, "ĳ" ij), so that names such as Zoë or Ömer keep their letters; a lone
// combining mark and any other character give no key.
std::vector<std::uint16_t> KeysFromTypedCharacter(char32_t character);

// The characters of a text in UTF-8; bytes that are no UTF-8 give none.
std::vector<char32_t> CharactersOf(std::string_view utf8);

}  // namespace parade
