#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace parade {

// A number as the loader reads it: leading blanks and tabs skipped, an optional sign, the
// digits up to the first other character; no number at all is 0. The value wraps to 16 bits,
// as in the 16-bit program the loader was.
std::uint16_t ReadNumber(std::string_view text);

// The command line, read by position. A missing argument reads as empty text.
struct LoaderArguments {
  std::span<char* const> words;  // the arguments after the program name

  std::size_t count() const { return words.size(); }
  std::string_view at(std::size_t position) const;  // position counts from 1
  std::string_view last() const { return count() == 0 ? std::string_view{} : at(count()); }
  bool StartsWith(std::size_t position, char letter) const;
};

}  // namespace parade
