/*
 * Reads the loader's arguments by position and turns them into numbers without ever failing: what
 * is missing or is no number becomes empty text or 0.
 */
#include "loader/loader_arguments.h"

namespace parade {

std::uint16_t ReadNumber(std::string_view text) {
  std::size_t position = 0;
  while (position < text.size() && (text[position] == ' ' || text[position] == '\t')) ++position;
  bool negative = false;
  if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
    negative = text[position] == '-';
    ++position;
  }
  std::uint16_t value = 0;
  for (; position < text.size() && text[position] >= '0' && text[position] <= '9'; ++position) {
    // Cut to 16 bits at each digit, so "70000" gives 4464; a minus wraps likewise, and "-1" gives
    // 65535.
    value = static_cast<std::uint16_t>(value * 10 + (text[position] - '0'));
  }
  return negative ? static_cast<std::uint16_t>(-value) : value;
}

std::string_view LoaderArguments::at(std::size_t position) const {
  if (position == 0 || position > count() || words[position - 1] == nullptr) return {};
  return words[position - 1];
}

bool LoaderArguments::StartsWith(std::size_t position, char letter) const {
  // A missing argument is empty text here, so it matches no letter.
  const std::string_view word = at(position);
  return !word.empty() && word.front() == letter;
}

}  // namespace parade
