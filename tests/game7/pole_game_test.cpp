// WDSPEL7 played under the harness as the fair starts it: choosing two signs for the pole in
// each turn, the judgement, the stop question, the end texts and the result record.
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/predicted_draws.h"
#include "tests/support/program_run.h"

namespace parade::testing {
namespace {

constexpr int kSigns = 12;

// Arrow keys that move the cursor from one sign to another along the rows.
std::string Walk(int from, int to) {
  std::string keys;
  for (; from < to; ++from) keys += "key right\n";
  for (; from > to; --from) keys += "key left\n";
  return keys;
}

// A pupil who knows where each turn's cursors start: the game draws the upper, then the lower
// starting sign of every turn.
class PoleRun : public ProgramRun {
 protected:
  PoleRun() : ProgramRun(PARADE_GOLDEN_DIR) {}

  // Chooses upper over lower in the next turn.
  std::string Choose(int upper, int lower) {
    const int upper_start = draws_.Draw(kSigns);
    std::string keys = Walk(upper_start, upper) + "key space\n";
    const int lower_start = draws_.Draw(kSigns);
    return keys + Walk(lower_start, lower) + "key space\n";
  }
  // Turns that each choose a pair and go on with the space bar.
  std::string Turns(const std::vector<std::pair<int, int>>& pairs) {
    std::string keys;
    for (const auto& [upper, lower] : pairs) keys += Choose(upper, lower) + "key space\n";
    return keys;
  }

  static constexpr const char* kStart = "key space\nkey n\n";
  static constexpr const char* kStop = "key s\nkey j\n";

 private:
  PredictedDraws draws_;
};

TEST_F(PoleRun, FiveGoodCombinationsInFiveTurnsFinishTheGame) {
  // Built step by step: each choice takes the next draws.
  std::string script = kStart + Turns({{3, 1}, {3, 2}, {3, 4}, {3, 5}});
  script += Choose(3, 6) + "shot @/fifth-prima\nkey space\nshot @/five-found\nkey space\n";
  ASSERT_EQ(PlayGame("WDSPEL7", 7, script), 0) << harness_output();
  ExpectGolden("fifth-prima");
  ExpectGolden("five-found");
  EXPECT_EQ(Read("data/7.dat"), ResultBytes(3, 27, 95, 0, 0, 7, 5, 5, 0, 'j'));
}

TEST_F(PoleRun, OneGoodTurnThenStoppingSaysOneCombinationAndOneTurn) {
  std::string script = kStart + std::string("shot @/grid\n");
  script += Choose(3, 1) + kStop + "shot @/one-found\nkey space\n";
  ASSERT_EQ(PlayGame("WDSPEL7", 7, script), 0) << harness_output();
  ExpectGolden("grid");
  ExpectGolden("one-found");
  EXPECT_EQ(Read("data/7.dat"), ResultBytes(3, 27, 95, 0, 0, 7, 1, 1, 0, 'n'));
}

TEST_F(PoleRun, TenTurnsWithFewGoodOnesCountAsFinished) {
  std::string script =
      kStart + Turns({{1, 2}, {1, 4}, {1, 6}, {1, 7}, {1, 9}, {1, 10}, {1, 11}, {1, 12}, {3, 1}});
  script += "shot @/tenth-turn\n";
  script += Choose(3, 2) + "key space\nshot @/ten-turns\nkey space\n";
  ASSERT_EQ(PlayGame("WDSPEL7", 7, script), 0) << harness_output();
  ExpectGolden("tenth-turn");
  ExpectGolden("ten-turns");
  EXPECT_EQ(Read("data/7.dat"), ResultBytes(3, 27, 95, 0, 0, 7, 10, 2, 8, 'j'));
}

TEST_F(PoleRun, ACombinationChosenAgainInTheOtherOrderCostsTheTurnAndNoCount) {
  std::string script = kStart + Turns({{7, 3}});
  script += Choose(3, 7) + "shot @/had-before\nkey space\n";
  script += Choose(3, 1) + kStop + "key space\n";
  ASSERT_EQ(PlayGame("WDSPEL7", 7, script), 0) << harness_output();
  ExpectGolden("had-before");
  EXPECT_EQ(Read("data/7.dat"), ResultBytes(3, 27, 95, 0, 0, 7, 3, 2, 0, 'n'));
  // The log names each new pair, upper sign first, after the answer's date and time; the pair
  // had before is not judged again.
  std::vector<std::string> judged;
  std::istringstream log(Read("data/7.log"));
  for (std::string line; std::getline(log, line);) judged.push_back(line.substr(20));
  EXPECT_EQ(judged, (std::vector<std::string>{"7 C14+C16 goed", "7 C16+C1 goed"}));
}

struct PairCase {
  const char* name;
  int upper;
  int lower;
  bool together;
};

class PoleRunPairs : public PoleRun, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PoleRunPairs, IsJudgedByTheTableInItsOrder) {
  const PairCase& pair = GetParam();
  ASSERT_EQ(
      PlayGame("WDSPEL7", 7,
               kStart + Choose(pair.upper, pair.lower) + "shot @/judged-" + pair.name + "\n" + kStop + "key space\n"),
      0)
      << harness_output();
  EXPECT_EQ(Read("data/7.dat"),
            ResultBytes(3, 27, 95, 0, 0, 7, 1, pair.together ? 1 : 0, pair.together ? 0 : 1, 'n'));
  if (!pair.together) ExpectGolden(std::string("judged-") + pair.name);
}

INSTANTIATE_TEST_SUITE_P(, PoleRunPairs,
                         ::testing::Values(PairCase{"WalkingOverFootpath", 3, 8, false},
                                           PairCase{"WalkingOverNoEntry", 3, 1, true},
                                           PairCase{"FootpathOverNoCycling", 8, 7, true},
                                           PairCase{"NoCyclingOverFootpath", 7, 8, false},
                                           PairCase{"ClosedOverNoEntryTenLines", 1, 2, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PoleRun, TheSameSignForBothPlacesBeepsAndKeepsTheLowerChoiceOpen) {
  PredictedDraws draws;
  const int upper_start = draws.Draw(kSigns);
  const int lower_start = draws.Draw(kSigns);
  ASSERT_EQ(
      PlayGame("WDSPEL7", 7,
               kStart + Walk(upper_start, 5) + "key space\n" + Walk(lower_start, 5) +
                   "key space\nshot @/same-sign\nkey right\nkey space\n" + kStop + "key space\n"),
      0)
      << harness_output();
  ExpectGolden("same-sign");
  EXPECT_NE(Read("end/state.txt").find("beeps=1\n"), std::string::npos) << Read("end/state.txt");
  // 5 over 6 cannot stand together.
  EXPECT_EQ(Read("data/7.dat"), ResultBytes(3, 27, 95, 0, 0, 7, 1, 0, 1, 'n'));
}

TEST_F(PoleRun, TheExplanationPutsItsExamplesOnThePole) {
  ASSERT_EQ(PlayGame("WDSPEL7", 7, R"(
key space
key j
key space
shot @/never-together
key space
shot @/can-stand
)"),
            0);
  ExpectGolden("never-together");
  ExpectGolden("can-stand");
}

}  // namespace
}  // namespace parade::testing
