// The choice of reels and the judgement on a machine whose reels are set by the test, three
// reels of one sign among them (spin_test.cpp reaches those on the spinning machine too).
#include <string>
#include <vector>

#include "games/game3/game3.h"
#include "shared/screen/screen.h"
#include "tests/input/key_feeder.h"
#include "tests/screen/screen_fixture.h"

namespace parade::testing {
namespace {

using Judgement = RoutineTest;

// The reels are set by hand; ChooseReels turns the keys into the marks in Fixed, and JudgeRound
// then counts the round from the same state.
TEST_F(Judgement, FixingAllThreeReels) {
  struct Case {
    const char* what;
    std::string reels;
    std::string keys;
    std::string fixed;
    int correct;
    int wrong;
  };
  // In the third case d, e and a differ, so the first space leaves no reel fixed; "2 " then fixes
  // only reel 2, whose e is the target, giving "010" and one right.
  const std::vector<Case> cases = {
      {"the same wrong sign on all three is accepted and wrong", "ddd", "123 ", "111", 0, 1},
      {"the right sign on all three is right", "eee", "123 ", "111", 1, 0},
      {"three different signs are freed and the choice starts again", "dea", "123 2 ", "010", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new state for each case keeps the counts of one case out of the next.
    game3::State state;
    state.Signs = "abcdefghijkl";
    state.Meanings.fill("lopen.");
    state.Round = 5;
    state.Target = 'e';
    state.Reels = c.reels;
    ClearMain(*platform_);
    {
      KeyFeeder feeder(*console_, Keys(c.keys));
      ChooseReels(*platform_, state);
      // The third case has six keys, the last two of them for the second choice.
      EXPECT_EQ(feeder.delivered(), c.keys.size());
    }
    EXPECT_EQ(state.Fixed, c.fixed);
    JudgeRound(*platform_, state);
    EXPECT_EQ(state.Correct, c.correct);
    EXPECT_EQ(state.Wrong, c.wrong);
  }
}

// Fixed is filled in directly here, so the judgement is tested without ChooseReels.
TEST_F(Judgement, ThreeFixedOnTheSameWrongSignNameNoReel) {
  game3::State state;
  state.Signs = "abcdefghijkl";
  state.Round = 5;
  state.Target = 'e';
  state.Reels = "ddd";
  state.Fixed = "111";
  ClearMain(*platform_);
  JudgeRound(*platform_, state);
  ExpectText("Het is niet goed. Wel", kLowerStrip, 35, 65, kBlue);
  ExpectText("goed ", kLowerStrip, 35, 90, kBlue);
  // With all three reels fixed there is none left to name, so this line of the box is blank.
  ExpectText(" ", kLowerStrip, 35, 115, kBlue);
  // Round 5 of 12 leaves 7 signs to come.
  ExpectText("Nog 7 borden.....", kLowerStrip, 35, 140, kBlue);
}

}  // namespace
}  // namespace parade::testing
