#include "sheet_table.h"

namespace parade {
namespace {

constexpr int kDarkGrey = 8;
constexpr int kWhite = 15;

// The reels of stall 3 are white cards; every other sheet lays its signs on dark grey.
int CardColour(int picture) {
  return picture == 13 ? kWhite : kDarkGrey;
}

// The loader writes whole bytes of eight pixels.
PixelRect Loaded(const PixelRect& window) {
  return {window.x1 & ~7, window.y1, window.x2 | 7, window.y2};
}

std::vector<SignSheet> MakeSheets() {
  std::vector<SignSheet> sheets;
  for (const signs::Sheet& sheet : signs::kSheets) {
    if (sheet.kind != signs::Sheet::Kind::kSignSheet) continue;
    SignSheet made{sheet.picture, Loaded(sheet.window), CardColour(sheet.picture), {}};
    for (const signs::Placement& placement : sheet.signs) {
      made.signs.push_back({std::string(placement.code), signs::RectOf(sheet, placement),
                            signs::FindSign(placement.code)->family});
    }
    sheets.push_back(made);
  }
  return sheets;
}

}  // namespace

void PrintTo(const SignSheet& sheet, std::ostream* out) {
  *out << "picture " << sheet.picture;
}

const std::vector<SignSheet>& SignSheets() {
  static const std::vector<SignSheet> sheets = MakeSheets();
  return sheets;
}

}  // namespace parade
