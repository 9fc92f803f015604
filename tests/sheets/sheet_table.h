#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace parade {

// A rectangle of pixels, both corners included.
struct PixelRect {
  int x1, y1, x2, y2;
};

// The family decides the colour a sign cannot do without: red for warning and prohibition
// signs, blue for mandatory and information signs.
enum class SignFamily { kWarning, kProhibition, kMandatory, kInformation };

struct SheetSign {
  std::string name;  // the sign's file in the sign library, without ".svg"
  PixelRect copy;    // every pixel that the game copies of this sign, in all its uses
  SignFamily family;
};

struct SignSheet {
  int picture;
  PixelRect window;  // the part the game loads, widened to whole bytes where the loader does so
  int background;    // the card colour around the signs
  std::vector<SheetSign> signs;
};

// Names a sheet in test output.
void PrintTo(const SignSheet& sheet, std::ostream* out);

// The six sign sheets with the sign points of their games.
const std::vector<SignSheet>& SignSheets();

}  // namespace parade
