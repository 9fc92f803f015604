// WDSPEL7 played under the harness as the fair starts it: choosing two signs for the pole in
// each turn, the judgement, the stop question, the end texts and the result record.
#include <sstream>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/predicted_draws.h"
#include "tests/support/program_run.h"
#include "tests/support/screen_facts.h"

namespace parade::testing {
namespace {

// Signs are numbered from 1 to 12. The number is both the range of a draw and, with one added, the
// size of kMeanings.
constexpr int kSigns = 12;

// Arrow keys that move the cursor from one sign to another along the rows.
std::string Walk(int from, int to) {
  // At most one of the two loops runs, and equal signs give no keys at all. Walk(5, 3) gives two
  // lefts. Counting straight through the numbers works because right from 4, the end of a row,
  // goes on to 5, and left goes back the same way.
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
    // Each call takes two draws from draws_, so Choose must be called once for each turn and in
    // the order the turns are played. A call too many or too few puts the later cursors on the
    // wrong starting signs, and the script then chooses other pairs than the test names.
    const int upper_start = draws_.Draw(kSigns);
    std::string keys = Walk(upper_start, upper) + "key space\n";
    // The draw for the lower sign stands in its own statement after the upper one. Within a single
    // expression C++ would not fix which of the two draws came first.
    const int lower_start = draws_.Draw(kSigns);
    return keys + Walk(lower_start, lower) + "key space\n";
  }
  // Turns that each choose a pair and go on with the space bar.
  std::string Turns(const std::vector<std::pair<int, int>>& pairs) {
    // The space after each pair leaves the judgement and goes on to the next turn. A test that
    // wants a picture of the judgement calls Choose itself and adds the shot before that space.
    std::string keys;
    for (const auto& [upper, lower] : pairs) keys += Choose(upper, lower) + "key space\n";
    return keys;
  }

  // The space passes the first sheet and n declines the explanation, so the next key already
  // belongs to the first turn.
  static constexpr const char* kStart = "key space\nkey n\n";
  // The s asks to stop and the j confirms it. The end text is then still on the screen and needs
  // one more space.
  static constexpr const char* kStop = "key s\nkey j\n";

 private:
  // GoogleTest makes a new fixture for each test, so the predictions start afresh with each game.
  // A test that played two games would need a second PredictedDraws.
  PredictedDraws draws_;
};

// Sign 3 stays on top while the lower sign changes, which gives five different good pairs. The
// fifth ends the game without the stop question, well before the tenth turn.
TEST_F(PoleRun, FiveGoodCombinationsInFiveTurnsFinishTheGame) {
  // Built step by step: each choice takes the next draws.
  std::string script = kStart + Turns({{3, 1}, {3, 2}, {3, 4}, {3, 5}});
  // Added in a statement of its own, after Turns has taken its eight draws, so that the fifth turn
  // gets the ninth and tenth.
  script += Choose(3, 6) + "shot @/fifth-prima\nkey space\nshot @/five-found\nkey space\n";
  ASSERT_EQ(PlayGame("WDSPEL7", 7, script), 0) << harness_output();
  ExpectGolden("fifth-prima");
  ExpectGolden("five-found");
  // The values after the 7 are the turns played, the good pairs, the wrong pairs, and j for a
  // finished game or n for one that was stopped.
  EXPECT_EQ(Read("data/7.dat"), ResultBytes(3, 27, 95, 0, 0, 7, 5, 5, 0, 'j'));
}

TEST_F(PoleRun, OneGoodTurnThenStoppingSaysOneCombinationAndOneTurn) {
  // The std::string is needed because kStart and the literal are both plain character pointers,
  // which cannot be added.
  std::string script = kStart + std::string("shot @/grid\n");
  // kStop stands where the space to the next turn would be, so the game is left from the judgement
  // of its first pair.
  script += Choose(3, 1) + kStop + "shot @/one-found\nkey space\n";
  ASSERT_EQ(PlayGame("WDSPEL7", 7, script), 0) << harness_output();
  ExpectGolden("grid");
  ExpectGolden("one-found");
  EXPECT_EQ(Read("data/7.dat"), ResultBytes(3, 27, 95, 0, 0, 7, 1, 1, 0, 'n'));
}

// Eight wrong pairs under sign 1 and then two good ones, 3 over 1 and 3 over 2, make ten turns.
// The record must say j although only two of the five good pairs were found, and no stop question
// is answered on the way.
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

// 3 over 7 would be good on its own, but 7 over 3 was chosen first, so it counts as neither good
// nor wrong. The record therefore has three turns with two good and none wrong: the turns need not
// equal the sum of the other two.
TEST_F(PoleRun, ACombinationChosenAgainInTheOtherOrderCostsTheTurnAndNoCount) {
  std::string script = kStart + Turns({{7, 3}});
  // The repeated turn still draws two starting signs, so it goes through Choose like any other.
  script += Choose(3, 7) + "shot @/had-before\nkey space\n";
  script += Choose(3, 1) + kStop + "key space\n";
  ASSERT_EQ(PlayGame("WDSPEL7", 7, script), 0) << harness_output();
  ExpectGolden("had-before");
  EXPECT_EQ(Read("data/7.dat"), ResultBytes(3, 27, 95, 0, 0, 7, 3, 2, 0, 'n'));
  // The log names each new pair, upper sign first, after the answer's date and time; the pair
  // had before is not judged again.
  std::vector<std::string> judged;
  // The log is split into lines and the first 20 characters of each are cut off, because the date
  // and time differ from run to run. A line shorter than that would make substr throw. In what
  // remains, sign 7 appears as C14, sign 3 as C16 and sign 1 as C1.
  std::istringstream log(Read("data/7.log"));
  for (std::string line; std::getline(log, line);) judged.push_back(line.substr(20));
  EXPECT_EQ(judged, (std::vector<std::string>{"7 C14+C16 goed", "7 C16+C1 goed"}));
}

// What the box says of each sign on the pole, and of each pair that cannot stand on one pole,
// upper sign over lower sign, after the two meanings.
constexpr const char* kMeanings[kSigns + 1] = {
    "",
    "Je mag hier niet de straat in fietsen. Ook niet van de andere kant.",
    "Je mag hier niet van deze kant de straat in fietsen.",
    "Je mag hier niet lopen",
    "Je moet hier rechtdoor of linksaf fietsen.",
    "Je moet hier links een eenrichtingsstraat in fietsen.",
    "Pas op hier kunnen tegenliggers komen.",
    "Je mag hier niet fietsen.",
    "Je moet hier lopen.",
    "Je moet hier op het fietspad gaan fietsen",
    "Kijk hier is een eenrichtingsstraat die ik in mag fietsen.",
    "Je mag hier niet keren.",
    "Je moet hier rechtuit rijden.",
};
// The order of the two signs matters: 1 over 2 and 2 over 1 are separate rows with different
// reasons. The reason is compared with the screen character for character.
struct NoMatch {
  int upper;
  int lower;
  const char* reason;
};
// There are 65 rows, which with the 67 good pairs counted in pole_rules_test.cpp make up the 132
// ordered pairs of two different signs. A row's index also names its screenshot, so moving rows
// renames the pictures.
constexpr NoMatch kNoMatches[] = {
    {1, 2, "Mag je nu wel of niet van de andere kant de straat in fietsen? Dat is het probleem."},
    {1, 4, "Je moet rechtuit rijden en je mag niet in deze straat fietsen. Dat is het probleem."},
    {1, 6, "Als je niet in een straat mag rijden, zijn er ook geen tegenliggers."},
    {1, 7, "Het onderste bord is verbodig. Je mag toch al niet in deze straat rijden."},
    {1, 9, "Aan een fietspad waarop je niet mag rijden, heb je niets."},
    {1, 10, "Mag je nu wel of niet de straat in fietsen? Dat is het probleem."},
    {1, 11, "Als je niet in een straat mag fietsen, kun je er ook niet keren."},
    {1, 12, "Mag je nu wel of niet rechtdoor fietsen? Dat is het probleem."},
    {2, 1, "Mag je van de andere kant wel of niet de straat in fietsen? Dat is het probleem."},
    {2, 4, "Je moet rechtuit rijden en je mag de straat niet in fietsen. Dat is het probleem."},
    {2, 6, "Als je een straat niet in mag rijden, zijn er ook geen tegenliggers."},
    {2, 7, "Het onderste bord is overbodig. Je mag toch al de straat niet in rijden."},
    {2, 8, "Ook van de andere kant mag er niet gereden worden op een pad voor voetgangers."},
    {2, 9, "Aan een fietspad dat je niet in mag rijden, heb je niets."},
    {2, 10, "Mag je nu wel of niet deze straat in fietsen? Dat is het probleem."},
    {2, 11, "Als je niet een straat niet in mag rijden, kun je er ook niet keren."},
    {2, 12, "Mag je nu wel of niet deze straat in fietsen? Dat is het probleem."},
    {3, 8, "Mag je er nu wel of niet lopen? Dat is het probleem."},
    {4, 1, "Je moet rechtuit rijden en je mag in deze straat niet rijden. Dat is het probleem."},
    {4, 2, "Je moet rechtuit rijden en je mag deze straat niet in rijden. Dat is het probleem."},
    {4, 5, "Mag je nu wel of niet rechtuit fietsen. Dat is het probleem."},
    {4, 8, "Er mag niet gereden worden op een pad voor voetgangers."},
    {4, 12, "De vraag is of je nu wel of niet linksaf mag slaan."},
    {5, 6, "In een eenrichtingsstraat zijn er geen tegenliggers."},
    {5, 10, "Als je linksaf moet, heeft een eenrichtingsstraat rechtdoor geen zin."},
    {5, 11, "In een eenrichtingsstraat mag je immers nooit keren."},
    {5, 12, "Moet je nu linksaf of rechtdoor fietsen? Dat is het probleem."},
    {6, 1, "Als je niet in een straat mag rijden, zijn er ook geen tegenliggers."},
    {6, 2, "Als je een straat niet in mag rijden, zijn er ook geen tegenliggers."},
    {6, 5, "In een eenrichtingsstraat zijn er geen tegenliggers."},
    {6, 8, "Er mag niet gereden worden op een pad voor voetgangers."},
    {6, 10, "In een eenrichtingsstraat zijn er geen tegenliggers."},
    {7, 1, "Het bovenste bord is overbodig. Je mag er toch al niet in rijden."},
    {7, 2, "Het bovenste bord is overbodig. Je mag er toch al niet in rijden."},
    {7, 8, "Er mag toch al niet gefietst worden op een pad voor voetgangers."},
    {7, 9, "Mag je er nu wel of niet fietsen. Heel onduidelijk hoor."},
    {8, 2, "Ook van de andere kant mag er niet gereden worden op een pad voor voetgangers."},
    {8, 3, "Mag er hier nu wel of niet gelopen worden. Dat is het probleem."},
    {8, 4, "Er mag niet gereden worden op een pad voor voetgangers."},
    {8, 5, "Er mag niet gereden worden op een pad voor voetgangers."},
    {8, 6, "Op een pad voor voetgangers, zijn er geen tegenliggers."},
    {8, 9, "Er mag niet gefietst worden op een pad voor voetgangers."},
    {8, 10, "Er mag niet gereden worden op een pad voor voetgangers."},
    {8, 11, "Er mag niet gereden, dus ook niet gekeerd, worden op een pad voor voetgangers."},
    {8, 12, "Er mag niet gereden worden op een pad voor voetgangers."},
    {9, 1, "Aan een fietspad waarop je niet mag rijden, heb je niets."},
    {9, 2, "Aan een fietspad dat je niet in mag rijden, heb je niets."},
    {9, 7, "Mag er hier nu wel of niet gefietst worden. Dat is het probleem."},
    {9, 8, "Een fietspad en een straat voor voetgangers gaan niet samen."},
    {10, 1, "Mag je er nu wel of niet in fietsen? Dat is het probleem."},
    {10, 2, "Mag je er nu wel of niet in fietsen? Dat is het probleem."},
    {10, 5, "Waar is nu de eenrichtingsstraat, linksaf of rechtdoor?"},
    {10, 6, "In een eenrichtingsstraat zijn er nooit tegenliggers."},
    {10, 8, "Er mag niet gereden worden op een pad voor voetgangers."},
    {10, 11, "In een eenrichtingsstraat mag je nooit keren."},
    {11, 1, "Als je er niet mag inrijden, mag je er ook niet keren."},
    {11, 2, "Als je er niet mag inrijden, mag je er ook niet keren."},
    {11, 5, "In een eenrichtingsstraat mag je nooit keren."},
    {11, 8, "Er mag niet gereden, dus ook niet gekeerd worden op een pad voor voetgangers."},
    {11, 10, "In een eenrichtingsstraat mag je toch al nooit nooit keren."},
    {12, 1, "Mag je nu wel of niet in deze straat fietsen? Dat is het probleem."},
    {12, 2, "Mag je nu wel of niet deze straat in fietsen? Dat is het probleem."},
    {12, 4, "Mag je nu wel of niet linksaf slaan? Dat is het probleem."},
    {12, 5, "Moet je nu linksaf of rechtdoor? Dat is het probleem."},
    {12, 8, "Er mag niet gereden worden op een pad voor voetgangers."},
};
// Taken from the table itself, so that a new row is shared out over the games without further
// changes.
constexpr int kNoMatchCount = sizeof kNoMatches / sizeof kNoMatches[0];
// Used both to limit the pairs in a game and to decide whether its script must ask to stop.
constexpr int kTurnsOfAGame = 10;

// The name becomes part of the test's name and of the golden picture's, so it must be unique and
// hold only letters and digits.
struct PairCase {
  const char* name;
  int upper;
  int lower;
  bool together;
};

class PoleRunPairs : public PoleRun, public ::testing::WithParamInterface<PairCase> {};

// One turn is played and then stopped, so the single pair must appear in the record as one good or
// one wrong. Order counts: 8 over 7 is good, 7 over 8 is not.
TEST_P(PoleRunPairs, IsJudgedByTheTableInItsOrder) {
  const PairCase& pair = GetParam();
  ASSERT_EQ(PlayGame("WDSPEL7", 7,
                     kStart + Choose(pair.upper, pair.lower) + "shot @/judged-" + pair.name + "\n" +
                         kStop + "key space\n"),
            0)
      << harness_output();
  EXPECT_EQ(Read("data/7.dat"),
            ResultBytes(3, 27, 95, 0, 0, 7, 1, pair.together ? 1 : 0, pair.together ? 0 : 1, 'n'));
  // Both kinds of judgement are shot, but only the refusals are compared with a golden picture;
  // for a good pair the record decides.
  if (!pair.together) ExpectGolden(std::string("judged-") + pair.name);
}

INSTANTIATE_TEST_SUITE_P(, PoleRunPairs,
                         ::testing::Values(PairCase{"WalkingOverFootpath", 3, 8, false},
                                           PairCase{"WalkingOverNoEntry", 3, 1, true},
                                           PairCase{"FootpathOverNoCycling", 8, 7, true},
                                           PairCase{"NoCyclingOverFootpath", 7, 8, false},
                                           PairCase{"ClosedOverNoEntryTenLines", 1, 2, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// The pairs of the table shared out over games of at most ten turns, so that no game chooses
// a pair and its reverse, which it would take for the same combination.
std::vector<std::vector<int>> NoMatchGames() {
  // Each row goes into the earliest game that can take it. Rows 0 to 7, sign 1 over others, open
  // the first game. Row 8, 2 over 1, reverses row 0 and opens the second. Rows 9 and 10 still fit
  // the first, which is then full at ten.
  std::vector<std::vector<int>> games;
  for (int i = 0; i < kNoMatchCount; ++i) {
    // A full game is refused before its pairs are looked at. Only the reverse has to be searched
    // for, since no pair stands in the table twice.
    const auto fits = [i](const std::vector<int>& game) {
      if (game.size() == kTurnsOfAGame) return false;
      return std::none_of(game.begin(), game.end(), [i](int other) {
        return kNoMatches[other].upper == kNoMatches[i].lower &&
               kNoMatches[other].lower == kNoMatches[i].upper;
      });
    };
    const auto game = std::find_if(games.begin(), games.end(), fits);
    if (game == games.end()) {
      // No game could take the row, or there is none yet, so it opens a new one. An empty game
      // never arises.
      games.push_back({i});
    } else {
      game->push_back(i);
    }
  }
  return games;
}

// Games of wrong pairs only that show between them every pair of the table.
class PoleRunNoMatches : public PoleRun, public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(PoleRunNoMatches, EachIsExplainedByTheMeaningsAndWhyTheyDoNotGoTogether) {
  const std::vector<int>& pairs = GetParam();
  std::string script = kStart;
  // The script is built in the order the pairs are played, as the draws require. Shots are named
  // by table index, which keeps them apart within a game.
  for (const int i : pairs) {
    script += Choose(kNoMatches[i].upper, kNoMatches[i].lower) + "shot @/no-match-" +
              std::to_string(i) + "\nkey space\n";
  }
  // Ten turns end the game by themselves. A shorter game has to be stopped, here after the space
  // that left its last judgement.
  if (pairs.size() < kTurnsOfAGame) script += kStop;
  ASSERT_EQ(PlayGame("WDSPEL7", 7, script + "key space\n"), 0) << harness_output();
  for (const int i : pairs) {
    // The whole box is compared, so a wrong meaning, a swapped upper and lower sign or a reason
    // from another row each fail the test.
    const NoMatch& pair = kNoMatches[i];
    SCOPED_TRACE(std::to_string(pair.upper) + " over " + std::to_string(pair.lower));
    // The box's lines read as one text, for they break at blanks.
    EXPECT_EQ(ReadLines(Screen("no-match-" + std::to_string(i)), 25, 50, 10, 46),
              std::string("Nee, deze borden kunnen niet samen voorkomen: ") +
                  "Het bovenste bord betekent: " + kMeanings[pair.upper] +
                  " Het onderste bord betekent: " + kMeanings[pair.lower] + " " + pair.reason);
  }
}

// NoMatchGames runs while the tests are being registered, before any game is played. It reads only
// constexpr tables, so it depends on no other initialisation. The names count from Game1.
INSTANTIATE_TEST_SUITE_P(, PoleRunNoMatches, ::testing::ValuesIn(NoMatchGames()),
                         [](const auto& test) { return "Game" + std::to_string(test.index + 1); });

TEST_F(PoleRun, TheSameSignForBothPlacesBeepsAndKeepsTheLowerChoiceOpen) {
  // The script is put together by hand because Choose cannot express a refused choice. The refusal
  // draws no new starting sign: the cursor stays on 5, one step right brings it to 6, and the
  // space then completes the pair.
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
  // The newline in the search text keeps a count such as 10 from matching. Exactly one beep may
  // have sounded by the end of the run.
  EXPECT_NE(Read("end/state.txt").find("beeps=1\n"), std::string::npos) << Read("end/state.txt");
  // 5 over 6 cannot stand together.
  EXPECT_EQ(Read("data/7.dat"), ResultBytes(3, 27, 95, 0, 0, 7, 1, 0, 1, 'n'));
}

TEST_F(PoleRun, TheExplanationPutsItsExamplesOnThePole) {
  ASSERT_EQ(PlayGame("WDSPEL7", 7, R"(
key space
key j
shot @/first-page
key space
shot @/never-together
key space
shot @/can-stand
key space
shot @/last-page
)"),
            0);
  // The two middle pages are compared as pictures, the first and the last by their text.
  ExpectGolden("never-together");
  ExpectGolden("can-stand");
  // A slash parts the lines of the box and a blank between two slashes is an empty line. Blanks
  // before a slash belong to the expected text.
  EXPECT_TRUE(ShowsText(Screen("first-page"),
                        "Paalklimmen met twee borden...../ /"
                        "Zoals je weet komen er in het/"
                        "verkeer vaak twee borden op een /"
                        "paal voor....."));
  EXPECT_TRUE(ShowsText(Screen("last-page"),
                        "Je moet proberen om 2 borden te /"
                        "kiezen die op een paal kunnen/"
                        "voorkomen./ /"
                        "Je krijgt 10 kansen. Als het je /"
                        "5 keer lukt, ben je klaar./ /"
                        "Eerder stoppen mag ook./"
                        "                   Succes....."));
}

}  // namespace
}  // namespace parade::testing
