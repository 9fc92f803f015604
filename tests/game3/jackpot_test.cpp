// WDSPEL3 played through parade-play as the fair starts it, records checked byte for byte.
//
// Here the space bar that stops a spin comes at its first wait point, which is before the first
// reel step, so the reels stop where they stood: each round's first spin shows the first three
// signs of the order, and only the help from the third spin brings the sign of a later round
// onto a reel. spin_test.cpp lets the reels run.
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/game3/game3_run.h"
#include "tests/support/screen_facts.h"

namespace parade::testing {
namespace {

// The code of sign "a".."l" of the game's table in the answer log.
std::string SignCode(char letter) {
  static const char* const kCodes[] = {"D2", "D5-right", "D5-left", "G7", "G11", "D1",
                                       "D4", "D6-right", "D6-left", "D7", "D3",  "G9"};
  return kCodes[letter - 'a'];
}

// What the question panel shows under "Je moet hier..." for sign "a".."l", line by line.
std::string MeaningLines(char letter) {
  static const char* const kLines[] = {
      "aan de rechterkant/passeren.",
      "rechtsafslaan als je/fietst.",
      "linksafslaan als je/fietst.",
      "lopen.",
      "het fietspad oprijden.",
      "op het plein de pijlen/volgen.",
      "rechtdoor als je fietst.",
      "rechtdoor of/rechtsafslaan als je/fietst.",
      "rechtdoor of linksafslaan/als je fietst.",
      "linksaf- of rechtsafslaan/als je fietst.",
      "aan de linker- of/rechterkant passeren.",
      "met je paard het/ruiterpad opgaan.",
  };
  return kLines[letter - 'a'];
}

// The last lines of the answer box of a round: how many signs are still to come.
std::string Tail(int round) {
  const int left = 12 - round;
  return left == 1 ? "/ /Nog 1 bord....." : "/ /Nog " + std::to_string(left) + " borden.....";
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
  std::vector<std::string> praises;
  for (int round = 1; round <= 12; ++round) {
    if (round <= 3) {
      // The sign of rounds 1 to 3 stands on reel 1, 2 and 3 at the first spin.
      script += Round({Reel(round)});
      ++turns;
    } else {
      script += HelpedRound(draws, turns);
    }
    praises.push_back(kPraises[draws.Next(3) - 1] + Tail(round));
    script += "shot @/" + (round == 1 ? std::string("praise") : "answer-" + std::to_string(round)) +
              "\n" + kGoOn;
  }
  script += "shot @/end-all-right\nkey space\n";
  ASSERT_EQ(PlayGame("WDSPEL3", 7, script), 0) << harness_output();
  EXPECT_TRUE(
      ShowsText(Screen("end-all-right"),
                "Je had " + std::to_string(turns) +
                    " beurten nodig...../12 borden wist je,/0 borden wist je nog niet....."));
  EXPECT_EQ(Read("data/7.dat"), Record(30, 12, 0, 'j'));
  // Each round's answer box beside its question.
  const std::string order = Draws().Shuffle();
  for (int round = 1; round <= 12; ++round) {
    const std::string shot = round == 1 ? "praise" : "answer-" + std::to_string(round);
    EXPECT_TRUE(ShowsTextAt(Screen(shot), praises[static_cast<std::size_t>(round - 1)], 65, 65));
    EXPECT_TRUE(ShowsTextAt(
        Screen(shot), "Je moet hier.../" + MeaningLines(order[static_cast<std::size_t>(round - 1)]),
        340, 200));
  }
  // Every round one line, in the order the signs were asked.
  std::string log;
  for (const char letter : order) {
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
  // Rounds 1 to 3 have their sign on reel 1, 2, 3; later rounds on none before the help. The
  // box of a wrong answer names the reels that were not fixed.
  const std::pair<const char*, const char*> kWrongFixes[] = {
      {"2", "zijn bord 1 en 3"}, {"1", "zijn bord 2 en 3"}, {"12", "is bord 3"},
      {"13", "is bord 2"},       {"23", "is bord 1"},       {"3", "zijn bord 1 en 2"},
      {"2", "zijn bord 1 en 3"}, {"1", "zijn bord 2 en 3"}, {"1", "zijn bord 2 en 3"},
      {"1", "zijn bord 2 en 3"}, {"1", "zijn bord 2 en 3"},
  };
  std::string script = kStart;
  for (int round = 1; round <= 11; ++round) {
    const char* fix = kWrongFixes[round - 1].first;
    if (round == 7) {
      // Three different signs cannot be fixed together; the space bar frees them.
      script += "key space\nkey space\nkey 1\nkey 2\nkey 3\nkey space\nshot @/freed\nkey " +
                std::string(fix) + "\nkey space\n";
    } else if (round == 8) {
      script += Round({"", fix});  // a spin without fixing counts a turn
    } else {
      script += Round({fix});
    }
    script += "shot @/answer-" + std::to_string(round) + "\n";
    // After round 1, "n" goes on as the space bar does.
    script += round == 1 ? "shot @/wrong-010\nkey s\nkey n\n" : kGoOn;
  }
  int turns = 6 + 1 + 2 + 3;
  script += HelpedRound(draws, turns);
  draws.Next(3);
  script += "shot @/last-round\n" + kStop + "shot @/end-wrong\nkey space\n";
  ASSERT_EQ(PlayGame("WDSPEL3", 12, script), 0) << harness_output();
  EXPECT_EQ(Read("data/12.dat"), Record(turns, 1, 11, 'j'));
  for (int round = 1; round <= 11; ++round) {
    EXPECT_TRUE(ShowsTextAt(
        Screen("answer-" + std::to_string(round)),
        "Het is niet goed. Wel/goed " + std::string(kWrongFixes[round - 1].second) + Tail(round),
        35, 65))
        << "round " << round;
  }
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
