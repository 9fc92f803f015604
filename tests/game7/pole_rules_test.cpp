// The combination table, the reasons' line breaking and the cursor's moves on the grid.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "games/game7/game7.h"
#include "shared/input/input.h"

namespace parade::game7 {
namespace {

// An empty line of the box holds one blank and so counts as length 1. The number of lengths is the
// number of lines.
std::vector<std::size_t> LineLengths(const std::string& text) {
  std::vector<std::size_t> lengths;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line, '/');) lengths.push_back(line.size());
  return lengths;
}

// Only for pairs that cannot stand together, as the reason is empty otherwise. The opening "Nee,
// deze borden kunnen niet samen voorkomen:" is not included; BreakNoMatch puts it in front.
std::string NoMatchOf(int upper, int lower) {
  return "Het bovenste bord betekent: " + SignMeanings(upper) + "/" +
         "Het onderste bord betekent: " + SignMeanings(lower) + "/ /" +
         std::string(PoleRules(upper, lower));
}

// Of the 12 x 11 = 132 ordered pairs, the other 65 have a reason.
TEST(PoleRules, SixtySevenOfTheOrderedPairsCanStandTogether) {
  int together = 0;
  for (int upper = 1; upper <= kPoleSigns; ++upper) {
    for (int lower = 1; lower <= kPoleSigns; ++lower) {
      if (upper != lower && PoleRules(upper, lower).empty()) ++together;
    }
  }
  EXPECT_EQ(together, 67);
}

TEST(PoleRules, AreNotSymmetric) {
  for (const auto& [upper, lower] : {std::pair{4, 5}, {7, 8}, {8, 5}}) {
    EXPECT_FALSE(PoleRules(upper, lower).empty()) << upper << " over " << lower;
    EXPECT_TRUE(PoleRules(lower, upper).empty()) << lower << " over " << upper;
  }
}

TEST(BreakNoMatch, UpperOneOverLowerTwoFillsTheTenLinesOfABox) {
  const NoMatchText box = BreakNoMatch(NoMatchOf(1, 2));
  EXPECT_EQ(box.lines, 10);
  // The 45 and 1 are the opening and an empty line. The upper meaning takes 44, 44 and 5, the
  // lower 44 and 35, then come an empty line and the reason.
  EXPECT_EQ(LineLengths(box.text), (std::vector<std::size_t>{45, 1, 44, 44, 5, 44, 35, 1, 43, 39}));
  EXPECT_EQ(box.text.substr(box.text.rfind('/') + 1), "straat in fietsen? Dat is het probleem.");
}

TEST(BreakNoMatch, EveryCombinationOfTheTableTakesEightToTenLines) {
  for (int upper = 1; upper <= kPoleSigns; ++upper) {
    for (int lower = 1; lower <= kPoleSigns; ++lower) {
      if (upper == lower || PoleRules(upper, lower).empty()) continue;
      const NoMatchText box = BreakNoMatch(NoMatchOf(upper, lower));
      EXPECT_GE(box.lines, 8) << upper << " over " << lower;
      EXPECT_LE(box.lines, 10) << upper << " over " << lower;
      // Checks the reported count against the slashes really in the text.
      EXPECT_EQ(static_cast<int>(LineLengths(box.text).size()), box.lines);
      for (const std::size_t length : LineLengths(box.text)) EXPECT_LE(length, 46u);
    }
  }
}

struct Move {
  const char* name;
  // A reference, so the string must outlive the Move.
  const std::string& key;
  int from;
  int to;
};

TEST(MovedSign, FollowsTheGridOfFourByThreeAndWrapsUpAndDown) {
  // Up and down move by four and wrap by twelve: 2 - 4 + 12 = 10 and 11 + 4 - 12 = 3. Left and
  // right move by one and stop at 1 and 12.
  const Move moves[] = {
      {"up from the top row", kUpArrowKey, 2, 10},
      {"up", kUpArrowKey, 7, 3},
      {"down from the bottom row", kDownArrowKey, 11, 3},
      {"down", kDownArrowKey, 1, 5},
      {"right to the next row", kRightArrowKey, 4, 5},
      {"right from the last sign", kRightArrowKey, 12, 12},
      {"left to the row above", kLeftArrowKey, 5, 4},
      {"left from the first sign", kLeftArrowKey, 1, 1},
  };
  for (const Move& move : moves) EXPECT_EQ(MovedSign(move.key, move.from), move.to) << move.name;
}

}  // namespace
}  // namespace parade::game7
