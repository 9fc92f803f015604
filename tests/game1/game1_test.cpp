// WDSPEL1 played as a pupil plays it, under parade-play: the board predicted from the game's
// random generator, screens read back, result records checked byte for byte.
#include <array>
#include <ostream>
#include <regex>
#include <string>

#include "shared/png/indexed_png.h"
#include "shared/screen/screen.h"
#include "tests/game1/game1_run.h"
#include "tests/support/screen_facts.h"
#include "shared/png/indexed_png.h"

namespace parade::testing {
namespace {

// The default play time of the harness, 10:00:00, in seconds since midnight.
constexpr double kStart = 10 * 3600;
// Answers the offer of the explanation with n, so that the script after it starts on the covered
// board with both cursors on card 1.
constexpr const char* kNoExplanation = "key space\nkey n\n";

// Cuts the value out of a state dump as text: from just behind "beeps=", six characters long, up
// to the end of that line. With "beeps=3" at the start of the dump the newline is at 7, and 7 - 0
// - 6 leaves the one character "3". The dump must hold the key.
std::string Beeps(const std::string& state) {
  const std::size_t at = state.find("beeps=");
  return state.substr(at + 6, state.find('\n', at) - at - 6);
}

using WholeGame = Game1Run;

TEST_F(WholeGame, PerfectGameCountsThirteenTurnsAndAsksTwelveQuestions) {
  // One generator serves the board and the questions, so the order of the calls matters: the
  // shuffle is drawn first, then Pairs draws the questions from where the shuffle left off. A draw
  // more or less in between would shift each prediction after it.
  Draws draws(kStart);
  const std::string board = draws.ShuffledBoard();
  std::array<Question, 12> questions;
  const std::string turns = Pairs(draws, board, std::string(12, 'r'), false, questions);
  // The 95 seconds pass after the last feedback, before the closing box is left, and still count
  // as play time.
  ASSERT_EQ(PlayGame("WDSPEL1", 3,
                     kNoExplanation + std::string("shot @/board\n") + turns +
                         "advance 95\nshot @/end-box\nkey space\n"),
            0)
      << harness_output();
  // The 95 seconds stand in the record as 1 minute and 35 seconds. Twelve turns are played but 13
  // is recorded: the count starts at 1, as the record of a game stopped in its first turn shows,
  // and goes up after each turn. The 'j' marks a game played to its end, where a stopped one has
  // 'n'.
  EXPECT_EQ(Read("data/3.dat"), ResultBytes(3, 27, 95, 1, 35, 1, 13, 12, 0, 'j'));

  int redraws = 0;
  std::array<bool, 3> praised{};
  for (int k = 0; k < 12; ++k) {
    const char letter = static_cast<char>('a' + k);
    const std::string name(1, letter);
    const Question& question = questions[static_cast<std::size_t>(k)];
    ExpectQuestion(Screen("question-" + name), letter, question);
    redraws += question.redraws;
    // Praises are numbered 1..3 and 0 means a wrong answer; the index stays in range because every
    // answer in this game is right.
    praised[static_cast<std::size_t>(question.praise - 1)] = true;
    EXPECT_TRUE(ShowsText(Screen("feedback-" + name), kPraises[question.praise - 1]));
  }
  // The game had to draw meanings again to keep the four choices apart, and drew each praise.
  EXPECT_GT(redraws, 0);
  // This holds only while the start time gives a deal that draws all three praises and at least
  // one repeated meaning; another kStart may need other expectations.
  EXPECT_EQ(praised, (std::array<bool, 3>{true, true, true}));
  EXPECT_TRUE(
      ShowsText(Screen("end-box"),
                "Je had 13 beurten nodig...../12 borden wist je,/0 borden wist je nog niet....."));
  ExpectGolden("board");
  ExpectGolden("question-a");
  ExpectGolden("feedback-a");
  ExpectGolden("end-box");
  // The farewell: picture 18 beside the "Even wachten" box; the record was written after it.
  ExpectFarewell(ReadIndexedPng(end_dump() / "shown.png"));
}

// The answer log is ours, not the game's: when it cannot be written the pupil still plays the
// game to its end and gets the record, and the report is told which game's answers are missing.
TEST_F(WholeGame, AnAnswerLogThatCannotBeWrittenCostsNeitherTheGameNorItsRecord) {
  // A directory under the name of the log keeps it from being opened as a file, while the rest of
  // data stays writable for the record.
  std::filesystem::create_directory(root() / "data" / "3.log");
  Draws draws(kStart);
  const std::string board = draws.ShuffledBoard();
  std::array<Question, 12> questions;
  const std::string turns = Pairs(draws, board, std::string(12, 'r'), false, questions);
  ASSERT_EQ(PlayGame("WDSPEL1", 3, kNoExplanation + turns + "advance 95\nkey space\n"), 0)
      << harness_output();
  EXPECT_EQ(Read("data/3.dat"), ResultBytes(3, 27, 95, 1, 35, 1, 13, 12, 0, 'j'));
  const std::string said =
      "PasOp: fout 75: de antwoorden van dit spel worden niet bewaard in "
      "data/3.log\n";
  const std::size_t at = harness_output().find(said);
  EXPECT_NE(at, std::string::npos) << harness_output();
  // The search goes on one character past the first hit. When there was none, at + 1 wraps round
  // to 0 and this check passes, so the failure is reported once, by the check before it.
  EXPECT_EQ(harness_output().find(said, at + 1), std::string::npos) << "said more than once";
  // regex_match must cover the whole file, so exactly one line is accepted: the date, a time from
  // 10:00:00 to 10:09:59 and the number of the game.
  EXPECT_TRUE(std::regex_match(Read("data/3.onv"), std::regex("1995-03-27 10:0\\d:\\d\\d 1\n")))
      << Read("data/3.onv");
}

// One way to answer the twelve questions and what the game must make of it. The answers need
// twelve characters, one for each sign from a on, and correct and wrong add up to 12; turns is 13,
// or 14 with a miss.
struct EndBoxCase {
  const char* answers;  // 'r' right, 'w' wrong, question by question
  bool miss;            // a first turn without a pair
  int turns, correct, wrong;
  const char* box;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in its messages,
// so it has to stay in the namespace of EndBoxCase.
void PrintTo(const EndBoxCase& c, std::ostream* out) {
  *out << c.answers << (c.miss ? " with a miss" : "");
}

class EndBox : public Game1Run, public ::testing::WithParamInterface<EndBoxCase> {};

TEST_P(EndBox, CountsAndWordsFollowTheAnswers) {
  const EndBoxCase& c = GetParam();
  Draws draws(kStart);
  const std::string board = draws.ShuffledBoard();
  std::array<Question, 12> questions;
  const std::string turns = Pairs(draws, board, c.answers, c.miss, questions);
  ASSERT_EQ(PlayGame("WDSPEL1", 12, kNoExplanation + turns + "shot @/end-box\nkey space\n"), 0)
      << harness_output();
  // The script never advances the clock, so the play time is 0 minutes and 0 seconds.
  EXPECT_EQ(Read("data/12.dat"), ResultBytes(3, 27, 95, 0, 0, 1, c.turns, c.correct, c.wrong, 'j'));
  EXPECT_TRUE(ShowsText(Screen("end-box"), c.box));
  for (int k = 0; k < 12; ++k) {
    // A right answer draws a praise instead of the box with the right meaning, so only the wrong
    // ones are checked here.
    if (c.answers[k] == 'r') continue;
    const char letter = static_cast<char>('a' + k);
    ExpectWrongAnswer(Screen("feedback-" + std::string(1, letter)), letter);
  }
}

// The counts are chosen for the wording: 1 takes "bord", while 0, 11 and 12 take "borden". The
// second case has the single one among the right answers, the third among the wrong ones.
INSTANTIATE_TEST_SUITE_P(
    Game1, EndBox,
    ::testing::Values(
        EndBoxCase{"wwwwwwwwwwww", false, 13, 0, 12,
                   "Je had 13 beurten nodig...../0 borden wist je,/12 borden wist je nog "
                   "niet....."},
        EndBoxCase{"wrwwwwwwwwww", true, 14, 1, 11,
                   "Je had 14 beurten nodig...../1 bord wist je,/11 borden wist je nog "
                   "niet....."},
        EndBoxCase{"rrrrrrrrrrrw", false, 13, 11, 1,
                   "Je had 13 beurten nodig...../11 borden wist je,/1 bord wist je nog "
                   "niet....."}),
    [](const ::testing::TestParamInfo<EndBoxCase>& param) {
      // Gives names such as 0Right12Wrong. GoogleTest wants them unique within the suite and made
      // of letters and digits, so a new case with the same counts would need something more in its
      // name.
      return std::to_string(param.param.correct) + "Right" + std::to_string(param.param.wrong) +
             "Wrong";
    });

using Cursors = Game1Run;

// Takes a shot after every key and reads the yellow frame back from it, so that a wrong step is
// reported at the key that caused it.
TEST_F(Cursors, ArrowsStopAtTheEdgesAndRunOnFromRowToRow) {
  struct Move {
    const char* key;
    int card;  // where the cursor is after it
  };
  // Cards are numbered row by row, six to a row, 1 to 24. Left and right change the number by 1,
  // also across the end of a row: left from 7 gives 6. Up and down change it by 6. A key that
  // would leave 1..24 does nothing: down from 19 would be 25, so the cursor stays on 19.
  constexpr Move kMoves[] = {
      {"left", 1},  {"up", 1},     {"right", 2}, {"right", 3}, {"right", 4}, {"right", 5},
      {"right", 6}, {"right", 7},  {"left", 6},  {"down", 12}, {"down", 18}, {"down", 24},
      {"down", 24}, {"right", 24}, {"left", 23}, {"up", 17},   {"up", 11},   {"up", 5},
      {"up", 5},    {"left", 4},   {"left", 3},  {"left", 2},  {"left", 1},  {"down", 7},
      {"down", 13}, {"down", 19},  {"down", 19}, {"left", 18},
  };
  std::string script = std::string(kNoExplanation) + "shot @/move-0\n";
  int n = 0;
  for (const Move& move : kMoves) {
    script += std::string("key ") + move.key + "\nshot @/move-" + std::to_string(++n) + "\n";
  }
  // Card 18 becomes the first card; the second cursor starts on card 1.
  script += "key space\nshot @/second-cursor\n";
  ASSERT_EQ(PlayGame("WDSPEL1", 3, script), 0) << harness_output();
  EXPECT_EQ(FramedCard("move-0"), 1);
  // Counting starts again so that the numbers match the shot names given while the script was
  // built; move-0 is the shot before any key.
  n = 0;
  for (const Move& move : kMoves) {
    ++n;
    EXPECT_EQ(FramedCard("move-" + std::to_string(n)), move.card)
        << "move " << n << " (" << move.key << ")";
  }
  EXPECT_EQ(FramedCard("second-cursor"), 1);
}

// Plays one turn that finds the pair of sign a, then tries three refused cards in the second turn
// before a card is accepted.
TEST_F(Cursors, SpaceOnAFoundCardOrOnTheFirstCardOnlyBeeps) {
  Draws draws(kStart);
  const std::string board = draws.ShuffledBoard();
  // Positions in the board string count from 0, cards from 1.
  const auto card_of = [](std::size_t i) { return static_cast<int>(i) + 1; };
  const int a1 = card_of(board.find('a'));
  const int a2 = card_of(board.find('a', board.find('a') + 1));
  // The first two cards that are not sign a, so neither has been found when the second turn
  // starts. Whether they form a pair does not matter, as the script ends at the stop question.
  const int x = card_of(board.find_first_not_of('a'));
  const int y = card_of(board.find_first_not_of('a', board.find_first_not_of('a') + 1));
  int cursor1 = 1;
  int cursor2 = 1;
  // After the second card, space passes the stop question, 1 picks an answer and space leaves the
  // feedback. Whether 1 is right makes no difference here.
  std::string script = kNoExplanation + Walk(cursor1, a1) + "key space\n" + Walk(cursor2, a2) +
                       "key space\nkey space\nkey 1\nkey space\n";
  // The next turn: both cursors start on the found cards.
  script += "key space\nshot @/refused-first\n";
  // The first space opens x as the first card; the next one falls on a2, where the second cursor
  // still stands, and is refused.
  script += Walk(cursor1, x) + "key space\nkey space\nshot @/refused-found\n";
  script += Walk(cursor2, x) + "key space\nshot @/refused-same\n";
  script += Walk(cursor2, y) + "key space\nshot @/stop-question\n";
  ASSERT_EQ(PlayGame("WDSPEL1", 3, script), 0) << harness_output();
  EXPECT_EQ(FramedCard("refused-first"), a1);
  EXPECT_EQ(FramedCard("refused-found"), a2);
  EXPECT_EQ(FramedCard("refused-same"), x);
  EXPECT_EQ(FramedCard("stop-question"), 0);
  // One beep each for a1 as first card, a2 as second card and x as second card while it is already
  // the first; y is accepted without one.
  EXPECT_EQ(Beeps(Read("end/state.txt")), "3");
}

using Stopping = Game1Run;

TEST_F(Stopping, SThenJInTheFirstTurnEndsWithTheFarewellAndAnUnfinishedRecord) {
  // The second cursor starts on card 1, which is then the first card, so it has to move right
  // before space can open another. The 42 seconds pass at the stop question and count as play
  // time.
  ASSERT_EQ(PlayGame("WDSPEL1", 3, std::string(kNoExplanation) + R"(
key space
key right
key space
advance 42
key S
shot @/really-stop
key j
shot @/not-finished
key space
)"),
            0)
      << harness_output();
  EXPECT_EQ(Read("data/3.dat"), ResultBytes(3, 27, 95, 0, 42, 1, 1, 0, 0, 'n'));
  ExpectGolden("really-stop");
  const ScreenImage not_finished = Screen("not-finished");
  EXPECT_TRUE(ShowsText(not_finished, "Je hebt het spel niet afgemaakt....."));
  EXPECT_TRUE(ShowsTextAt(not_finished, "Verder met de spatiebalk.....", 20, 326));
  ExpectFarewell(ReadIndexedPng(end_dump() / "shown.png"));
}

// Plays the same first turn twice, once going on with space and once with s and n, and compares
// the screens. The shots have different names so that both can be compared after the second play.
TEST_F(Stopping, SThenNGoesOnAsTheSpaceBarDoes) {
  const std::string first_turn = std::string(kNoExplanation) + "key space\nkey right\nkey space\n";
  ASSERT_EQ(PlayGame("WDSPEL1", 3, first_turn + "key space\nshot @/after-space\n"), 0);
  ASSERT_EQ(PlayGame("WDSPEL1", 3, first_turn + "key s\nkey n\nshot @/after-no\n"), 0);
  ExpectSameScreen("after-space", "after-no");
  // Both scripts break off in the middle of a game, and a record is written only when a game ends.
  EXPECT_FALSE(Exists("data/3.dat"));
}

TEST_F(Stopping, StartedOutsideTheFairItPlaysButKeepsNoResult) {
  ASSERT_EQ(PlayAlone("WDSPEL1", std::string(kNoExplanation) + R"(
key space
key right
key space
key S
shot @/really-stop
key j
key space
)"),
            0)
      << harness_output();
  // Looks at the whole directory, so that a record or log under any name would be noticed.
  EXPECT_TRUE(std::filesystem::is_empty(root() / "data"));
  EXPECT_NE(harness_output().find("PasOp: geen leerling gekozen, de uitslag is niet bewaard.\n"),
            std::string::npos)
      << harness_output();
}

using Explanation = Game1Run;

TEST_F(Explanation, PagesDemonstrateOnTheUnshuffledBoardWithTheirDelays) {
  // After the pages the script opens two cards and stops the game, because the delays of the
  // demonstration are read from the play time in the record.
  ASSERT_EQ(PlayGame("WDSPEL1", 3, R"(
key space
key j
shot @/first-page
key space
shot @/demonstration
key space
shot @/last-page
key space
shot @/board
key space
key right
key space
key S
key j
key space
)"),
            0)
      << harness_output();
  ExpectGolden("first-page");
  ExpectGolden("last-page");
  // Card 6 shows sign f and card 2 sign b of picture 7, the cursor gone from card 2.
  const ScreenImage demonstration = Screen("demonstration");
  // The other cards of the top row must still be covered. Card c starts at x = 99 * c - 78, so
  // card 1 covers 21..118 and card 6 starts at 516.
  for (int c = 1; c <= 6; ++c) {
    if (c == 2 || c == 6) continue;
    EXPECT_TRUE(ShowsFill(demonstration, 99 * c - 78, 33, 99 * c + 19, 103, kLightGrey)) << c;
  }
  EXPECT_TRUE(ShowsPicture(demonstration, 7, 384, 77, 480, 148, 99 * 6 - 78, 32));
  EXPECT_TRUE(ShowsPicture(demonstration, 7, 192, 77, 288, 148, 99 * 2 - 78, 32));
  // The demonstration waits 5 x 1 + 4 + 4 + 4 + 6 x 1 + 4 + 4 seconds.
  EXPECT_EQ(Read("data/3.dat"), ResultBytes(3, 27, 95, 0, 31, 1, 1, 0, 0, 'n'));
}

TEST_F(Explanation, NoToTheOfferDrawsNoLabel) {
  ASSERT_EQ(PlayGame("WDSPEL1", 3, "key space\nkey n\nshot @/board\n"), 0);
  ASSERT_EQ(PlayGame("WDSPEL1", 3, "key space\nkey j\nshot @/label\n"), 0);
  // Counts the blue pixels in rows 1..27 and columns 500..577, the part of the title strip where
  // the label stands. The play that accepts the offer is the control: without it, a count of 0
  // could also mean looking in the wrong place.
  const auto blue_in_title = [this](const std::string& shot) {
    const ScreenImage image = ReadIndexedPng(shots() / (shot + ".png"));
    int blue = 0;
    for (int y = 1; y <= 27; ++y) {
      for (int x = 500; x <= 577; ++x)
        blue += image[static_cast<std::size_t>(y * 640 + x)] == kBlue;
    }
    return blue;
  };
  EXPECT_EQ(blue_in_title("board"), 0);
  EXPECT_GT(blue_in_title("label"), 0);
}

using FromTheFair = Game1Run;

// Goes through the fair's own menus instead of starting the game directly, then back to the fair
// to see the record in the overview and on paper.
TEST_F(FromTheFair, StallOneRunsTheGameAndItsRecordIsInTheOverview) {
  Write("naam.dat", NameRecords({"ANNA"}));
  // The file starts empty, so the single record compared at the end can only come from this play.
  Write("data/1.dat", "");
  // A first visit: the welcome, then the story without asking, its 17 pages, the fair menu.
  std::string script = "key 1\nkey 1\nkey j\nkey space\nkey space\n";
  for (int page = 1; page <= 17; ++page) script += "key space\n";
  script += "key 1\n";
  // The game: the first two cards, 75 seconds of looking, then stop.
  script += R"(
key space
key n
shot @/board
key space
key right
key space
advance 75
key S
key j
key space
shot @/welcome-back
key space
key n
key 0
key 2
key W
key 1
key 1
key j
shot @/overview
key p
key j
)";
  ASSERT_EQ(Play(script), 0) << harness_output();
  ExpectGolden("board");
  ExpectGolden("overview");
  // The 75 seconds appear as 1 minute and 15 seconds here and as 1:15 in the printout.
  EXPECT_EQ(Read("data/1.dat"), ResultBytes(3, 27, 95, 1, 15, 1, 1, 0, 0, 'n'));
  EXPECT_NE(Read("printout.txt")
                .find("     Datum     Spel (af)  Tijd    Poging  Goed  Fout\n"
                      "      3-27-95   1     n   1:15      1       0     0\n"),
            std::string::npos)
      << Read("printout.txt");
}

}  // namespace
}  // namespace parade::testing
