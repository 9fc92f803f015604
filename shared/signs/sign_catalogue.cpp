/*
 * Checks the sign tables while the program is built, then gives a sign's picture and its names for
 * display. The checks carry the run-time code: since each catalogue sign is proved to be on a
 * sheet, PictureOf can follow the lookups without testing for nullptr.
 */
#include "shared/signs/sign_catalogue.h"

namespace parade::signs {

namespace {
constexpr const Sheet* FirstSheetWith(std::string_view code) {
  // The order of kSheets decides: "C1" is on pictures 9, 15 and 20, and 9 wins.
  for (const Sheet& sheet : kSheets) {
    if (FindOn(sheet, code) != nullptr) return &sheet;
  }
  return nullptr;
}

constexpr bool EveryPlacementIsASign() {
  for (const Sheet& sheet : kSheets) {
    for (const Placement& placement : sheet.signs) {
      if (FindSign(placement.code) == nullptr) return false;
    }
  }
  return true;
}

constexpr bool EverySignIsOnASheet() {
  for (const Sign& sign : kSigns) {
    if (FirstSheetWith(sign.code) == nullptr) return false;
  }
  return true;
}

// No two signs share a code, nor an RVV code with its variant.
constexpr bool EverySignIsTold() {
  for (std::size_t i = 0; i < kSigns.size(); ++i) {
    for (std::size_t j = i + 1; j < kSigns.size(); ++j) {
      const Sign& a = kSigns[i];
      const Sign& b = kSigns[j];
      if (a.code == b.code || a.name == b.name) return false;
      // Signs without an RVV code are exempt, as they would otherwise all match one another; "D5"
      // may occur twice because its variants differ.
      if (!a.rvv.empty() && a.rvv == b.rvv && a.variant == b.variant) return false;
    }
  }
  return true;
}

static_assert(EveryPlacementIsASign(), "a sheet holds a sign the catalogue does not list");
static_assert(EverySignIsOnASheet(), "a sign of the catalogue is on no sheet");
static_assert(EverySignIsTold(), "two signs of the catalogue cannot be told apart");
}  // namespace

Picture PictureOf(const Sign& sign) {
  const Sheet* sheet = FirstSheetWith(sign.code);
  // Only for signs whose code is in the catalogue. "C1" at (3, 1) with card {1, 5, 86, 75} gives
  // {4, 6, 89, 76}.
  return {sheet, RectOf(*sheet, *FindOn(*sheet, sign.code))};
}

std::string RvvName(const Sign& sign) {
  std::string name(sign.rvv);
  if (!sign.rvv.empty() && !sign.variant.empty()) name += " " + std::string(sign.variant);
  return name;
}

std::string Heading(const Sign& sign) {
  return sign.heading.empty() ? RvvName(sign) : std::string(sign.heading);
}

std::string Caption(const Sign& sign) {
  // A name that already opens with the code, such as "C2 met onderbord: uitgezonderd fietsers",
  // does not get it twice.
  if (sign.rvv.empty() || sign.name.starts_with(sign.rvv)) return std::string(sign.name);
  return std::string(sign.rvv) + " " + std::string(sign.name);
}

}  // namespace parade::signs
