// What the host's keyboard types, as the keys a DOS keyboard would have given for it.
#include "shared/typing/typed_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>

namespace parade {
namespace {

std::string Typed(std::string_view utf8) {
  std::string keys;
  for (const char32_t character : CharactersOf(utf8)) {
    for (const std::uint16_t key : KeysFromTypedCharacter(character)) {
      keys += static_cast<char>(key);
    }
  }
  return keys;
}

// The name entry upper-cases each letter; the names then read as naam.dat keeps them.
TEST(TypedText, TheClassesNamesKeepTheirBaseLetters) {
  std::ifstream table(PARADE_NAMES_WITH_DIACRITICS);
  int names = 0;
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    std::string typed = Typed(line.substr(0, tab));
    for (char& letter : typed) letter = static_cast<char>(std::toupper(letter));
    EXPECT_EQ(typed, line.substr(tab + 1));
    ++names;
  }
  EXPECT_GT(names, 0) << "the table was not read";
}

TEST(TypedText, WhatNoDosKeyboardTypesGivesNoKey) {
  const struct {
    const char* typed;
    const char* keys;
  } cases[] = {
      {"Zoe Noel 12!", "Zoe Noel 12!"},  // plain ASCII as it is
      {"Zoe\xcc\x88", "Zoe"},            // a combining diaeresis after its letter
      {"\xc3\xbf\xc5\xb8", "yY"},        // ÿ Ÿ
      {"\xc3\x9f\xe1\xba\x9e", "ssSS"},  // ß ẞ
      {"\xc8\x98\xc8\x9b", "St"},        // Ș ț (Romanian comma below)
      {"\xc3\x97\xc3\xb7", ""},          // × ÷
      {"\xce\xa9\xd0\x96", ""},          // Ω Ж: no Latin letter
      {"\xf0\x9f\x98\x80", ""},          // an emoji
      {"a\tb\r\x7f", "ab"},              // control characters
      {"Zo\xeb", "Zo"},                  // ë in Latin-1, not UTF-8
      {"\xc3", ""},                      // a character cut short
      {"\xe1\xbb\x85x", "ex"},           // ễ then x
      {"\xe1\xbb", ""},                  // three bytes cut short
      {"\x80\xbf"
       "a",
       "a"},  // bytes that start no character
  };
  for (const auto& c : cases) EXPECT_EQ(Typed(c.typed), c.keys) << c.typed;
  EXPECT_EQ(KeysFromTypedCharacter(0x00EB), std::vector<std::uint16_t>{'e'});
  EXPECT_EQ(KeysFromTypedCharacter(0x0133), (std::vector<std::uint16_t>{'i', 'j'}));
  EXPECT_TRUE(KeysFromTypedCharacter(0x110000).empty());
}

}  // namespace
}  // namespace parade
