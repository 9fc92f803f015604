#include "sheet_table.h"

#include <algorithm>

namespace parade {
namespace {

constexpr int kDarkGrey = 8;
constexpr int kWhite = 15;

// Game 1: the question image, one row taller than the card.
PixelRect PairsCard(int x, int y) {
  return {x - 3, y, x + 93, y + 72};
}
// Game 2.
PixelRect MeaningCard(int x, int y) {
  return {x + 1, y + 5, x + 86, y + 75};
}
// Game 3: a reel.
PixelRect ReelCard(int x, int y) {
  return {x, y, x + 84, y + 71};
}
// Game 4: the running sign; the right sign shown after a wrong answer is one column narrower.
PixelRect RunningCard(int x, int y) {
  return {x, y, x + 94, y + 71};
}
// Game 5: the whole grown sign.
PixelRect TestCard(int x, int y) {
  return {x - 1, y - 23, x + 95, y + 48};
}

// Game 7: sign k is copied into the grid (90 columns in the first grid row, signs 1..4, else 91)
// and onto the pole (91 columns, with the corrections of signs 4, 6 and 12); this is the union.
PixelRect PoleCard(int k) {
  const int x = 90 * ((k - 1) % 6);
  const int y = k <= 6 ? 0 : 72;
  const int grid_right = x + (k <= 4 ? 89 : 90);
  const int pole_left = x - (k == 6 ? 1 : 0);
  const int pole_right = x + 90 - (k == 4 ? 1 : 0);
  return {std::min(x, pole_left), y, std::max(grid_right, pole_right), y + 70};
}

std::vector<SignSheet> MakeSheets() {
  using F = SignFamily;
  const F warning = F::kWarning;
  const F prohibition = F::kProhibition;
  const F mandatory = F::kMandatory;
  const F information = F::kInformation;
  return {
      {7,
       {0, 0, 577, 222},
       kDarkGrey,
       {{"J8", PairsCard(387, 4), warning},
        {"J37", PairsCard(195, 77), warning},
        {"J1", PairsCard(195, 4), warning},
        {"J10", PairsCard(99, 4), warning},
        {"J17", PairsCard(99, 77), warning},
        {"J31", PairsCard(387, 77), warning},
        {"J29", PairsCard(291, 77), warning},
        {"J23", PairsCard(3, 4), warning},
        {"J26", PairsCard(195, 150), warning},
        {"J25", PairsCard(99, 150), warning},
        {"J22", PairsCard(483, 77), warning},
        {"J16", PairsCard(291, 150), warning}}},
      {9,
       {0, 0, 570, 150},
       kDarkGrey,
       {{"C1", MeaningCard(3, 1), prohibition},
        {"C2", MeaningCard(99, 1), prohibition},
        {"E2", MeaningCard(194, 1), prohibition},
        {"E3", MeaningCard(290, 1), prohibition},
        {"C14", MeaningCard(386, 1), prohibition},
        {"C6", MeaningCard(481, 1), prohibition},
        {"C16", MeaningCard(3, 74), prohibition},
        {"A1", MeaningCard(99, 74), prohibition}}},
      {13,
       {0, 0, 570, 149},
       kWhite,
       {{"D2", ReelCard(290, 5), mandatory},
        {"D5-right", ReelCard(99, 5), mandatory},
        {"D5-left", ReelCard(3, 5), mandatory},
        {"G7", ReelCard(386, 5), mandatory},
        {"G11", ReelCard(194, 5), mandatory},
        {"D1", ReelCard(3, 77), mandatory},
        {"D4", ReelCard(194, 77), mandatory},
        {"D6-right", ReelCard(386, 77), mandatory},
        {"D6-left", ReelCard(290, 77), mandatory},
        {"D7", ReelCard(481, 77), mandatory},
        {"D3", ReelCard(481, 5), mandatory},
        {"G9", ReelCard(99, 77), mandatory}}},
      {11,
       {16, 20, 607, 240},
       kDarkGrey,
       {{"G6", RunningCard(38, 25), information},
        {"C3", RunningCard(133, 25), information},
        {"C4-right", RunningCard(228, 25), information},
        {"C4-left", RunningCard(323, 25), information},
        {"H1", RunningCard(418, 25), information},
        {"info-camping", RunningCard(513, 25), information},
        {"G3", RunningCard(38, 97), information},
        {"L8", RunningCard(133, 97), information},
        {"info-pedestrian-tunnel", RunningCard(228, 97), information},
        {"C5", RunningCard(323, 97), information},
        {"G5", RunningCard(418, 97), information},
        {"info-crossing-guard", RunningCard(513, 97), information},
        {"info-first-aid", RunningCard(38, 168), information},
        {"info-cycle-crossing", RunningCard(133, 168), information},
        {"G13", RunningCard(228, 168), information},
        {"E4", RunningCard(323, 168), information},
        {"L2", RunningCard(418, 168), information}}},
      {15,
       {0, 0, 631, 297},
       kDarkGrey,
       {{"C1", TestCard(20, 23), prohibition},
        {"C2", TestCard(114, 23), prohibition},
        {"G6", TestCard(217, 96), information},
        {"G3", TestCard(20, 96), information},
        {"L2", TestCard(319, 96), information},
        {"E4", TestCard(118, 96), information},
        {"C16", TestCard(209, 23), prohibition},
        {"A1", TestCard(303, 23), prohibition},
        {"info-first-aid", TestCard(17, 174), information},
        {"C4-right", TestCard(225, 174), information},
        {"info-camping", TestCard(419, 96), information},
        {"C5", TestCard(114, 172), information},
        {"J8", TestCard(161, 249), warning},
        {"J37", TestCard(434, 174), warning},
        {"J1", TestCard(536, 174), warning},
        {"J10", TestCard(512, 249), warning},
        {"J29", TestCard(404, 249), warning},
        {"J23", TestCard(332, 174), warning},
        {"J26", TestCard(295, 249), warning},
        {"J25", TestCard(20, 249), warning},
        {"D5-left", TestCard(398, 23), mandatory},
        {"G7", TestCard(492, 23), mandatory}}},
      {20,
       {0, 0, 540, 143},
       kDarkGrey,
       {{"C1", PoleCard(1), prohibition},
        {"C2", PoleCard(2), prohibition},
        {"C16", PoleCard(3), prohibition},
        {"D6-left", PoleCard(4), mandatory},
        {"C4-left", PoleCard(5), information},
        {"J29", PoleCard(6), warning},
        {"C14", PoleCard(7), prohibition},
        {"G7", PoleCard(8), mandatory},
        {"G11", PoleCard(9), mandatory},
        {"C3", PoleCard(10), information},
        {"F7", PoleCard(11), prohibition},
        {"D4", PoleCard(12), mandatory}}},
  };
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
