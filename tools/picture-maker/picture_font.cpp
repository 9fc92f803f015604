/*
 * Lists the glyph names in strip order: 24 letters, the ij ligature in the place of y, 54 more
 * characters and the space.
 */
#include "picture_font.h"

namespace parade {

std::vector<std::string> PictureFontNames() {
  const std::string before_ligature = "abcdefghijklmnopqrstuvwx";
  const std::string after_ligature = "zABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!?()+-*/=:;.,%&<>";
  std::vector<std::string> names;
  for (char c : before_ligature) names.emplace_back(1, c);
  names.emplace_back("ij");
  for (char c : after_ligature) names.emplace_back(1, c);
  names.emplace_back("space");
  return names;
}

}  // namespace parade
