#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "shared/signs/sign_catalogue.h"

namespace parade {

// A rectangle of pixels, both corners included.
using PixelRect = signs::Rect;

// The family decides the colour a sign cannot do without: red for warning and prohibition
// signs, blue for mandatory and information signs.
using SignFamily = signs::Family;

struct SheetSign {
  std::string name;  // the sign's file in the sign library, without ".svg"
  PixelRect copy;    // every pixel that the game copies of this sign, in all its uses
  SignFamily family;
};

struct SignSheet {
  int picture;
  PixelRect window;  // the part the game loads, widened to whole bytes as the loader does
  int background;    // the card colour around the signs
  std::vector<SheetSign> signs;
};

// Names a sheet in test output.
void PrintTo(const SignSheet& sheet, std::ostream* out);

// The six sign sheets of the catalogue with the sign points of their games.
const std::vector<SignSheet>& SignSheets();

}  // namespace parade
