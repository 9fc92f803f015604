/*
 * Reads a built picture from the build's folder when it is first asked for and hands out the same
 * decoded copy after that.
 */
#include "tests/support/built_picture.h"

#include <filesystem>
#include <map>
#include <string>

#include "shared/pcx/pcx_picture.h"

namespace parade {

const ScreenImage& BuiltPicture(int n) {
  // Entries of a std::map never move, so references handed out earlier survive later insertions.
  static std::map<int, ScreenImage> pictures;
  auto found = pictures.find(n);
  if (found == pictures.end()) {
    const std::filesystem::path file =
        std::filesystem::path(PARADE_PICTURES_DIR) / ("WDPLB" + std::to_string(n) + ".EXE");
    found = pictures.emplace(n, ReadPcx(file)).first;
  }
  return found->second;
}

}  // namespace parade
