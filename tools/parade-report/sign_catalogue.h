#pragma once

#include <array>
#include <span>
#include <string_view>

namespace parade::report {

// Where a sign's picture lies in our artwork: the picture, the window the game loads of it
// into the hidden page (x1, y1, x2, y2 to xd, yd, as ShowPicture takes them) and the
// rectangle the game copies of the sign, both corners included.
struct SignPicture {
  int picture;
  std::array<int, 6> window;
  int x1, y1, x2, y2;
};

// One sign of the games: its code in the answer log, what it means in the teacher's words,
// and its picture.
struct CatalogueSign {
  std::string_view code;
  std::string_view meaning;
  SignPicture picture;
};

// Every sign the games ask about, in the order of the stalls.
std::span<const CatalogueSign> SignCatalogue();
// The sign with the code, or nullptr.
const CatalogueSign* FindSign(std::string_view code);

}  // namespace parade::report
