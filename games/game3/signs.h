#pragma once

#include <array>
#include <string_view>

#include "games/game3/game3.h"

namespace parade {

// One mandatory sign: the top-left point of its image on picture 13, what it means after
// "Je moet hier..." and its code in the answer log.
struct SignRow {
  int x;
  int y;
  std::string_view meaning;
  std::string_view code;
};

// Rows 1..12 are the letters "a".."l".
extern const std::array<SignRow, kSignCount> kSignTable;

inline constexpr int kSignWidth = 85;
inline constexpr int kSignHeight = 72;

const SignRow& SignOf(char letter);

}  // namespace parade
