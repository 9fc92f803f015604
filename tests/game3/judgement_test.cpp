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

TEST_F(Judgement, FixingAllThreeReels) {
  struct Case {
    const char* what;
    std::string reels;
    std::string keys;
    std::string fixed;
    int correct;
    int wrong;
  };
  const std::vector<Case> cases = {
      {"the same wrong sign on all three is accepted and wrong", "ddd", "123 ", "111", 0, 1},
      {"the right sign on all three is right", "eee", "123 ", "111", 1, 0},
      {"three different signs are freed and the choice starts again", "dea", "123 2 ", "010", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JackpotState state;
    state.signs = "abcdefghijkl";
    state.meanings.fill("lopen.");
    state.round = 5;
    state.target = 'e';
    state.reels = c.reels;
    ClearMain(*platform_);
    {
      KeyFeeder feeder(*console_, Keys(c.keys));
      ChooseReels(*platform_, state);
      EXPECT_EQ(feeder.delivered(), c.keys.size());
    }
    EXPECT_EQ(state.fixed, c.fixed);
    JudgeRound(*platform_, state);
    EXPECT_EQ(state.correct, c.correct);
    EXPECT_EQ(state.wrong, c.wrong);
  }
}

TEST_F(Judgement, ThreeFixedOnTheSameWrongSignNameNoReel) {
  JackpotState state;
  state.signs = "abcdefghijkl";
  state.round = 5;
  state.target = 'e';
  state.reels = "ddd";
  state.fixed = "111";
  ClearMain(*platform_);
  JudgeRound(*platform_, state);
  ExpectText("Het is niet goed. Wel", kLowerStrip, 35, 65, kBlue);
  ExpectText("goed ", kLowerStrip, 35, 90, kBlue);
  ExpectText(" ", kLowerStrip, 35, 115, kBlue);
  ExpectText("Nog 7 borden.....", kLowerStrip, 35, 140, kBlue);
}

}  // namespace
}  // namespace parade::testing
