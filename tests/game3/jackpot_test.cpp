// WDSPEL3 played through parade-play as the fair starts it, records checked byte for byte.
//
// Under the harness every key comes at a wait point, and a spin polls the keyboard before its
// first reel step, so the space bar stops the reels where they stood: each round's first spin
// shows the first three signs of the order, and only the help from the third spin brings the
// sign of a later round onto a reel.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game3/game3_run.h"

namespace parade::testing {
namespace {

// The code of sign "a".."l" of the game's table in the answer log.
std::string SignCode(char letter) {
  static const char* const kCodes[] = {"D2", "D5-right", "D5-left", "G7", "G11", "D1",
                                       "D4", "D6-right", "D6-left", "D7", "D3",  "G9"};
  return kCodes[letter - 'a'];
}

// Played on 27 March 1995 in no time on the virtual clock.
std::string Record(int turns, int right, int wrong, char finished) {
  return ResultBytes(3, 27, 95, 0, 0, 3, turns, right, wrong, finished);
}

// The spins of a round whose sign only the help brings: two spins without fixing, then as
// many more as it takes the help to land on a reel other than `avoid`; fixes that reel.
// Returns the spins and adds their count to turns.
std::string HelpedRound(Draws& draws, int& turns, int avoid = 0) {
  std::string script =
      "key space\n" + std::string("key space\nkey space\n") + "key space\nkey space\n";
  turns += 2;
  for (;;) {
    ++turns;
    const int q = draws.Next(3);
    script += "key space\n";
    if (q != avoid) return script + "key " + Reel(q) + "\nkey space\n";
    script += "key space\n";
  }
}

using Game = Game3Run;

TEST_F(Game, EveryRoundFixedRightAtItsFirstChanceFinishes) {
  Draws draws;
  draws.Shuffle();
  std::string script = kStart + "shot @/machine\n";
  int turns = 0;
  for (int round = 1; round <= 12; ++round) {
    if (round <= 3) {
      // The sign of rounds 1 to 3 stands on reel 1, 2 and 3 at the first spin.
      script += Round({Reel(round)});
      ++turns;
    } else {
      script += HelpedRound(draws, turns);
    }
    draws.Next(3);  // the praise
    if (round == 1) script += "shot @/praise\n";
    script += kGoOn;
  }
  script += "shot @/end-all-right\nkey space\n";
  ASSERT_EQ(PlayGame("WDSPEL3", 7, script), 0) << harness_output();
  EXPECT_EQ(turns, 30);
  EXPECT_EQ(Read("data/7.dat"), Record(30, 12, 0, 'j'));
  // Every round one line, in the order the signs were asked.
  std::string log;
  for (const char letter : Draws().Shuffle()) {
    log += "1995-03-27 10:00:00 3 " + SignCode(letter) + " goed\n";
  }
  EXPECT_EQ(Read("data/7.log"), log);
  ExpectGolden("machine");
  ExpectGolden("praise");
  ExpectGolden("end-all-right");
}

TEST_F(Game, WrongFixesNameTheRightReelsAndStoppingAtTheLastQuestionStillFinishes) {
  Draws draws;
  draws.Shuffle();
  // Rounds 1 to 3 have their sign on reel 1, 2, 3; later rounds on none before the help.
  std::string script = kStart + Round({"2"}) + "shot @/wrong-010\n" +
                       "key s\nkey n\n" +  // "n" goes on as the space bar does
                       Round({"1"}) + kGoOn + Round({"12"}) + kGoOn + Round({"13"}) + kGoOn +
                       Round({"23"}) + kGoOn + Round({"3"}) + kGoOn;
  // Round 7: three different signs cannot be fixed together; the space bar frees them.
  script +=
      "key space\nkey space\nkey 1\nkey 2\nkey 3\nkey space\nshot @/freed\nkey 2\nkey "
      "space\n" +
      kGoOn;
  script += Round({"", "1"}) + kGoOn;  // round 8: a spin without fixing counts a turn
  for (int round = 9; round <= 11; ++round) script += Round({"1"}) + kGoOn;
  int turns = 6 + 1 + 2 + 3;
  script += HelpedRound(draws, turns);
  draws.Next(3);
  script += "shot @/last-round\n" + kStop + "shot @/end-wrong\nkey space\n";
  ASSERT_EQ(PlayGame("WDSPEL3", 12, script), 0) << harness_output();
  EXPECT_EQ(Read("data/12.dat"), Record(turns, 1, 11, 'j'));
  ExpectGolden("wrong-010");
  ExpectGolden("freed");
  ExpectGolden("last-round");
  ExpectGolden("end-wrong");
}

TEST_F(Game, StoppingAfterTheFirstRoundIsNotFinished) {
  ASSERT_EQ(
      PlayGame("WDSPEL3", 7, kStart + Round({"1"}) + kStop + "shot @/not-finished\nkey space\n"), 0)
      << harness_output();
  EXPECT_EQ(Read("data/7.dat"), Record(1, 1, 0, 'n'));
  ExpectGolden("not-finished");
}

TEST_F(Game, ExplanationShowsThePagesAndTheDemonstration) {
  ASSERT_EQ(PlayGame("WDSPEL3", 7,
                     "key space\nkey j\nshot @/first-page\nkey space\nshot @/demonstration\n"
                     "key space\nshot @/after-explanation\n"),
            0)
      << harness_output();
  ExpectGolden("first-page");
  ExpectGolden("demonstration");
  ExpectGolden("after-explanation");
}

// Rounds 1 to 3 right at the first spin.
std::string FirstThreeRight(Draws& draws) {
  std::string script;
  for (int round = 1; round <= 3; ++round) {
    script += Round({Reel(round)}) + kGoOn;
    draws.Next(3);
  }
  return script;
}

TEST_F(Game, EdgesOfSpinningAndJudging) {
  struct Case {
    const char* what;
    std::string rounds;
    std::string record;
  };
  std::vector<Case> cases;
  {
    cases.push_back({"the space bar without fixing spins again and counts a turn",
                     Round({"", "", "", "1"}), Record(4, 1, 0, 'n')});
  }
  {
    Draws draws;
    draws.Shuffle();
    int turns = 3;
    std::string script = FirstThreeRight(draws);
    script += HelpedRound(draws, turns);
    cases.push_back({"from the third spin the help brings the sign of round 4", script,
                     Record(turns, 4, 0, 'n')});
  }
  {
    // Round 1's sign stands on reel 1 all the round; the help puts it on another reel too.
    Draws draws;
    draws.Shuffle();
    int turns = 0;
    const std::string script = HelpedRound(draws, turns, 1);
    cases.push_back({"a fixed right reel beside a free reel that shows it too is right", script,
                     Record(turns, 1, 0, 'n')});
  }
  {
    cases.push_back({"a fixed wrong reel beside a fixed right one is wrong", Round({"12"}),
                     Record(1, 0, 1, 'n')});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(root() / "data/7.dat");
    ASSERT_EQ(PlayGame("WDSPEL3", 7, kStart + c.rounds + kStop + "key space\n"), 0)
        << harness_output();
    EXPECT_EQ(Read("data/7.dat"), c.record);
  }
}

TEST_F(Game, ThreeHundredSpinsWithoutFixingAreRecordedAs255) {
  std::string script = kStart + "key space\n";
  for (int spin = 1; spin < 300; ++spin) script += "key space\nkey space\n";
  script += "key space\nshot @/turns-300\nkey 1\nkey space\n" + kStop + "key space\n";
  ASSERT_EQ(PlayGame("WDSPEL3", 7, script), 0) << harness_output();
  EXPECT_EQ(Read("data/7.dat"), Record(255, 1, 0, 'n'));
  ExpectGolden("turns-300");
}

TEST_F(Game, AGameWithoutAPupilKeepsItsResultForPupil35) {
  struct Case {
    const char* what;
    bool hand_off;
    std::string bytes;
    std::vector<std::string> files;  // what data/ holds afterwards
  };
  const std::vector<Case> cases = {
      {"no hand-off file", false, "", {"35.dat", "35.log"}},
      {"two blanks", true, "  ", {"35.dat", "35.log"}},
      {"a blank first", true, " 7", {"35.dat", "35.log"}},
      {"zero bytes", true, std::string(2, '\0'), {"35.dat", "35.log"}},
      {"a pupil", true, "7 ", {"7.dat", "7.log"}},
      {"a number beyond the register", true, "99", {}},
      {"a zero digit", true, "0 ", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root() / "data");
    std::filesystem::create_directories(root() / "data");
    std::filesystem::remove(root() / "WDllnr.dat");
    if (c.hand_off) Write("WDllnr.dat", c.bytes);
    ASSERT_EQ(PlayAlone("WDSPEL3", kStart + Round({"1"}) + kStop + "key space\n"), 0)
        << harness_output();
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(root() / "data"))
      files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, c.files);
    // Round 1 asks the first sign of the order, which the first spin puts on reel 1.
    const std::string line = "1995-03-27 10:00:00 3 " + SignCode(Draws().Shuffle()[0]) + " goed\n";
    for (const std::string& file : files) {
      EXPECT_EQ(Read("data/" + file), file.ends_with(".log") ? line : Record(1, 1, 0, 'n'));
    }
  }
}

TEST_F(Game, AResultFileThatCannotBeWrittenEndsOnTheErrorScreenAnAnswerLogDoesNot) {
  struct Case {
    const char* what;
    const char* in_the_way;  // made a folder, so that no file can stand there
    std::string line;        // the error screen's first line; empty: none
  };
  const std::string to_the_end = kStart + Round({"1"}) + kStop + "key space\n";
  const std::vector<Case> cases = {
      {"the result file", "data/7.dat", "In JeMoet is fout 75 opgetreden in module 6  sub 120"},
      {"the answer log", "data/7.log", ""},
      {"no data folder at all", "", "In JeMoet is fout 76 opgetreden in module 6  sub 120"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root() / "data");
    if (*c.in_the_way != '\0') std::filesystem::create_directories(root() / c.in_the_way);
    ASSERT_EQ(PlayGame("WDSPEL3", 7, to_the_end), 0) << harness_output();
    if (c.line.empty()) {
      EXPECT_EQ(Text(), std::string(25, '\n'));
      EXPECT_EQ(Read("data/7.dat"), Record(1, 1, 0, 'n'));
    } else {
      EXPECT_EQ(Text().substr(0, c.line.size()), c.line) << Text();
    }
  }
}

}  // namespace
}  // namespace parade::testing
