// Every sign of each sign sheet lies whole, centred and alone in the rectangle its game copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/built_picture.h"
#include "sheet_table.h"

namespace parade {
namespace {

constexpr int kBlack = 0;
constexpr int kBlue = 1;
constexpr int kRed = 4;
constexpr int kWhite = 15;
// The rim of a copy rectangle that must show only card: the sign keeps clear of its edges.
constexpr int kClearRim = 2;

// Corners are inclusive, so a single pixel can be asked about as {x, y, x, y}.
bool Contains(const PixelRect& outer, const PixelRect& inner) {
  return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 &&
         inner.y2 <= outer.y2;
}

// The pointers reach into the static list behind SignSheets(), which lasts until the program ends.
struct Card {
  const SignSheet* sheet;
  const SheetSign* sign;
};

std::vector<Card> AllCards() {
  std::vector<Card> cards;
  // Both loops must go by reference: the address of a loop copy would dangle as soon as the pass
  // ends.
  for (const SignSheet& sheet : SignSheets()) {
    for (const SheetSign& sign : sheet.signs) cards.push_back({&sheet, &sign});
  }
  return cards;
}

void PrintTo(const Card& card, std::ostream* out) {
  *out << "picture " << card.sheet->picture << ", sign " << card.sign->name;
}

// GoogleTest takes only letters, digits and underscores in a test name, so a hyphen in the sign's
// name becomes an underscore.
std::string CardName(const testing::TestParamInfo<Card>& info) {
  std::string name =
      "Picture" + std::to_string(info.param.sheet->picture) + "_" + info.param.sign->name;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

class SignCard : public testing::TestWithParam<Card> {
 protected:
  const SignSheet& Sheet() const { return *GetParam().sheet; }
  const PixelRect& Copy() const { return GetParam().sign->copy; }
  const ScreenImage& SheetPicture() const { return BuiltPicture(Sheet().picture); }
  // Coordinates are those of the whole picture. White inside a sign on a white card is not ink,
  // which HoldsOneWholeSign has to allow for.
  bool Ink(int x, int y) const { return PixelAt(SheetPicture(), x, y) != Sheet().background; }
};

TEST_P(SignCard, LiesInsideTheLoadedWindow) {
  EXPECT_TRUE(Contains(Sheet().window, Copy()));
}

// A sign that reaches the rim would be cut by the copy, and so would a neighbour reaching in.
TEST_P(SignCard, RimShowsOnlyTheCard) {
  const PixelRect& r = Copy();
  std::vector<std::string> inked;
  for (int y = r.y1; y <= r.y2; ++y) {
    for (int x = r.x1; x <= r.x2; ++x) {
      // With a rim of 2, a card from x 100 to 159 has rim columns 100, 101, 158 and 159.
      const bool rim = x < r.x1 + kClearRim || x > r.x2 - kClearRim || y < r.y1 + kClearRim ||
                       y > r.y2 - kClearRim;
      if (rim && Ink(x, y)) inked.push_back(std::to_string(x) + "," + std::to_string(y));
    }
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(inked.empty()) << inked.size() << " rim pixels inked, first at " << inked.front();
}

// One connected sign filling a fair part of the card: no piece of a neighbour, no mere speck.
// The sign is what the card colour cannot reach from the rim, so a pictogram in the card colour
// (white on a white reel) counts as part of its sign.
TEST_P(SignCard, HoldsOneWholeSign) {
  const PixelRect& r = Copy();
  const int width = r.x2 - r.x1 + 1;
  const int height = r.y2 - r.y1 + 1;
  auto index = [width](int x, int y) { return y * width + x; };
  std::vector<bool> card(width * height, false);
  std::vector<std::pair<int, int>> stack;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The fill starts from the card-coloured pixels of the whole border, as a sign touching an
      // edge could split the card into parts that one start would not reach.
      const bool rim = x == 0 || y == 0 || x == width - 1 || y == height - 1;
      if (rim && !Ink(r.x1 + x, r.y1 + y)) {
        card[index(x, y)] = true;
        stack.push_back({x, y});
      }
    }
  }
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    stack.pop_back();
    // The card spreads through sides alone, while the sign below is joined through corners too. A
    // thin diagonal outline thus holds the card out and still counts as one piece.
    for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
      if (nx < 0 || ny < 0 || nx >= width || ny >= height || card[index(nx, ny)]) continue;
      if (Ink(r.x1 + nx, r.y1 + ny)) continue;
      card[index(nx, ny)] = true;
      stack.push_back({nx, ny});
    }
  }
  // What the fill did not reach is sign: ink and any card colour shut in by it. Marking a pixel
  // when it is pushed keeps it from being counted twice.
  std::vector<bool> seen(card);
  int signs = 0;
  int area = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (seen[index(x, y)]) continue;
      ++signs;
      seen[index(x, y)] = true;
      stack.push_back({x, y});
      while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        ++area;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = px + dx;
            const int ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height || seen[index(nx, ny)]) continue;
            seen[index(nx, ny)] = true;
            stack.push_back({nx, ny});
          }
        }
      }
    }
  }
  EXPECT_EQ(signs, 1);
  // At least three tenths: a card of 60 by 50 pixels needs 900 of its 3000.
  EXPECT_GE(area, width * height * 3 / 10);
}

TEST_P(SignCard, UsesTheColoursOfItsFamily) {
  const PixelRect& r = Copy();
  std::map<int, int> counts;
  for (int y = r.y1; y <= r.y2; ++y) {
    for (int x = r.x1; x <= r.x2; ++x) ++counts[PixelAt(SheetPicture(), x, y)];
  }
  const std::set<int> sign_colours{kBlack, kBlue, kRed, kWhite, Sheet().background};
  for (const auto& [colour, count] : counts) {
    EXPECT_TRUE(sign_colours.count(colour) != 0) << count << " pixels of colour " << colour;
  }
  const SignFamily family = GetParam().sign->family;
  const bool red_family = family == SignFamily::kWarning || family == SignFamily::kProhibition;
  const int needed = red_family ? kRed : kBlue;
  // Indexing the map gives 0 for a colour that does not occur. On a white card the sign's own
  // white is left out of the ink.
  const int ink = (r.x2 - r.x1 + 1) * (r.y2 - r.y1 + 1) - counts[Sheet().background];
  EXPECT_GE(counts[needed], ink / 20) << "too little of colour " << needed;
  if (family == SignFamily::kWarning) {
    EXPECT_GT(counts[kBlack], 0) << "no pictogram";
  }
}

TEST_P(SignCard, IsCentred) {
  const PixelRect& r = Copy();
  // The box starts inside out, so the first inked pixel sets all four sides. Without ink x1 stays
  // right of x2 and the assertion stops the test.
  PixelRect ink{r.x2, r.y2, r.x1, r.y1};
  for (int y = r.y1; y <= r.y2; ++y) {
    for (int x = r.x1; x <= r.x2; ++x) {
      if (!Ink(x, y)) continue;
      ink = {std::min(ink.x1, x), std::min(ink.y1, y), std::max(ink.x2, x), std::max(ink.y2, y)};
    }
  }
  ASSERT_LE(ink.x1, ink.x2) << "no sign";
  // The sums are twice the centres, so 4 allows 2 pixels of shift. Card 100 to 159 and sign 104 to
  // 151 give 259 against 255, which just passes.
  EXPECT_LE(std::abs((ink.x1 + ink.x2) - (r.x1 + r.x2)), 4) << "off-centre across";
  EXPECT_LE(std::abs((ink.y1 + ink.y2) - (r.y1 + r.y2)), 4) << "off-centre down";
}

INSTANTIATE_TEST_SUITE_P(SignSheets, SignCard, testing::ValuesIn(AllCards()), CardName);

class SheetOutside : public testing::TestWithParam<SignSheet> {};

// The window is already widened to whole bytes, so pixels the loader takes along beside the game's
// own window are not checked.
TEST_P(SheetOutside, IsBlackBeyondTheLoadedWindow) {
  const SignSheet& sheet = GetParam();
  const ScreenImage& picture = BuiltPicture(sheet.picture);
  int coloured = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (!Contains(sheet.window, {x, y, x, y}) && PixelAt(picture, x, y) != kBlack) ++coloured;
    }
  }
  EXPECT_EQ(coloured, 0);
}

std::string SheetName(const testing::TestParamInfo<SignSheet>& sheet) {
  return "Picture" + std::to_string(sheet.param.picture);
}

INSTANTIATE_TEST_SUITE_P(SignSheets, SheetOutside, testing::ValuesIn(SignSheets()), SheetName);

}  // namespace
}  // namespace parade
