// WDSPEL2 as the fair starts it: whole games played by the pupil's keys, the deal predicted
// from the clock, records checked byte for byte and screens against golden images.
#include <string>
#include <vector>

#include "tests/game2/game2_run.h"
#include "tests/support/screen_facts.h"

namespace parade::testing {
namespace {

constexpr int kPupil = 3;
const char* const kResultFile = "data/3.dat";

// Script lines for turns that each find a pair, meanings in this order, from the cursors
// where they stand; the cursors end on the last pair.
std::string PerfectTurns(const DealtBoard& board, const std::vector<int>& meanings,
                         int& meaning_cursor, int& sign_cursor) {
  std::string script;
  for (const int meaning : meanings) {
    const int m = board.MeaningPosition(meaning);
    const int s = board.SignPosition(meaning);
    script += MoveAndOpen(meaning_cursor, m) + MoveAndOpen(sign_cursor, s) + "key space\n";
    meaning_cursor = m;
    sign_cursor = s;
  }
  return script;
}

using Game2Finished = Game2Run;

TEST_F(Game2Finished, EveryTurnAPairShowsNineTurnsAndTheReview) {
  const DealtBoard board = PredictDeal(kDefaultStartSeconds);
  int meaning_cursor = 1, sign_cursor = 1;
  std::string script = "key space\nkey n\n";
  script += PerfectTurns(board, {3}, meaning_cursor, sign_cursor);
  script += "shot @/board-one-pair\n";
  script += PerfectTurns(board, {7}, meaning_cursor, sign_cursor);
  script += "shot @/two-pairs\nadvance 125\n";
  script += PerfectTurns(board, {1, 2, 4, 5, 6, 8}, meaning_cursor, sign_cursor);
  script += "shot @/closing-box\nkey space\nshot @/review-offer\nkey space\nshot @/review-first\n";
  for (int i = 2; i <= 8; ++i) script += "key space\n";
  script += "shot @/review\nkey space\n";
  ASSERT_EQ(PlayGame("WDSPEL2", kPupil, script), 0) << harness_output();

  ExpectGolden("board-one-pair");
  ExpectGolden("closing-box");
  ExpectGolden("review");
  EXPECT_EQ(Read(kResultFile), ResultBytes(3, 27, 95, 2, 5, 2, 9, 8, 0, 'j'));
  EXPECT_TRUE(ShowsText(Shot("review-offer"),
                        "We zullen nog eens naast elk bord/de betekenis van dat bord zetten."));

  // "stoppen" and "lopen" stand on one line, on the board and in the review; a meaning of
  // three lines fills its second line.
  const ScreenImage one_pair = Shot("board-one-pair");
  const ScreenImage two_pairs = Shot("two-pairs");
  const ScreenImage review = Shot("review");
  EXPECT_TRUE(AllOfColour(one_pair, BelowFirstLine(board.MeaningPosition(3)), kGrey));
  EXPECT_TRUE(AllOfColour(two_pairs, BelowFirstLine(board.MeaningPosition(7)), kGrey));
  EXPECT_FALSE(AllOfColour(one_pair, MeaningTextArea(board.MeaningPosition(3)), kGrey));
  EXPECT_TRUE(AllOfColour(review, BelowFirstLine(3), kGrey));
  EXPECT_TRUE(AllOfColour(review, BelowFirstLine(7), kGrey));
  EXPECT_FALSE(AllOfColour(review, BelowFirstLine(1), kGrey));

  // The review adds one pair at a time: first sign 1 beside its meaning, nothing else yet.
  const ScreenImage first = Shot("review-first");
  EXPECT_FALSE(AllOfColour(first, SignImageAt(1), kGrey));
  EXPECT_FALSE(AllOfColour(first, MeaningTextArea(1), kGrey));
  for (int i = 2; i <= 8; ++i) {
    EXPECT_TRUE(AllOfColour(first, SignImageAt(i), kGrey)) << i;
    EXPECT_TRUE(AllOfColour(first, MeaningTextArea(i), kGrey)) << i;
  }
}

using Game2Misses = Game2Run;

TEST_F(Game2Misses, MissesCoverBothSquaresAndCountAsTurns) {
  const DealtBoard board = PredictDeal(kDefaultStartSeconds);
  // A sign square that does not belong to meaning square 1.
  const int q = board.sign_at[1] != board.meaning_at[1] ? 1 : 2;
  std::string script =
      "key space\nkey j\nshot @/explanation\nkey space\nkey space\nshot @/explanation-end\n"
      "key space\n";
  script += "key space\n" + MoveAndOpen(1, q) + "shot @/miss\nkey space\n";
  // The same two squares again: both cursors stand on them.
  script += "key space\nkey space\nshot @/miss-again\nkey space\nshot @/covered\n";

  // The first pair, then a turn whose cursors start on its open squares: the space bar only
  // beeps, once on each set.
  int meaning_cursor = 1, sign_cursor = q;
  script += PerfectTurns(board, {1}, meaning_cursor, sign_cursor);
  const int m2 = board.MeaningPosition(2), s2 = board.SignPosition(2);
  script += "shot @/on-open\nkey space\nshot @/after-beep\n";
  script += MoveAndOpen(meaning_cursor, m2) + "key space\n" + MoveAndOpen(sign_cursor, s2) +
            "key space\n";
  meaning_cursor = m2;
  sign_cursor = s2;
  script += PerfectTurns(board, {3, 4, 5, 6, 7, 8}, meaning_cursor, sign_cursor);
  script += "shot @/closing-box\nkey space\n";
  for (int i = 1; i <= 9; ++i) script += "key space\n";
  ASSERT_EQ(PlayGame("WDSPEL2", kPupil, script), 0) << harness_output();

  // Two misses and eight pairs: eleven in the box and the record. The demonstration's
  // delays add up to 28 seconds of play.
  EXPECT_EQ(Read(kResultFile), ResultBytes(3, 27, 95, 0, 28, 2, 11, 8, 0, 'j'));
  EXPECT_NE(Read("end/state.txt").find("beeps=2\n"), std::string::npos) << Read("end/state.txt");
  ExpectSameScreen("on-open", "after-beep");
  EXPECT_TRUE(ShowsText(Shot("explanation"),
                        "Je moet het bord vinden dat bij de betekenis hoort./ /"
                        "Je gaat naar een vak toe met de pijltjes-toetsen./"
                        "Je draait het vak om met de spatie-balk./ /"
                        "Kijk, ik doe het een keer voor....."));
  EXPECT_TRUE(ShowsText(Shot("explanation-end"),
                        "Dit is dus niet goed...../Ga jij nu het goede bord bij de teksten zoeken./"
                        "Probeer dit te doen in zo min mogelijk beurten."));

  const ScreenImage miss = Shot("miss");
  const ScreenImage again = Shot("miss-again");
  EXPECT_TRUE(MainArea(miss) == MainArea(again));
  EXPECT_FALSE(AllOfColour(again, MeaningTextArea(1), kLightGrey));
  EXPECT_FALSE(AllOfColour(again, SignImageAt(q), kLightGrey));
  const ScreenImage covered = Shot("covered");
  EXPECT_TRUE(AllOfColour(covered, CoveredMeaningSquare(1), kLightGrey));
  EXPECT_TRUE(AllOfColour(covered, CoveredSignSquare(q), kLightGrey));
}

TEST_F(Game2Misses, ACounterOfThreeDigitsIsDrawnCleanly) {
  const DealtBoard board = PredictDeal(kDefaultStartSeconds);
  const int q = board.sign_at[1] != board.meaning_at[1] ? 1 : 2;
  std::string script = "key space\nkey n\nkey space\n" + MoveAndOpen(1, q) + "key space\n";
  for (int turn = 2; turn <= 101; ++turn) script += "key space\nkey space\nkey space\n";
  script += "shot @/turn-102\nkey space\nkey space\nkey s\nkey j\nkey space\n";
  ASSERT_EQ(PlayGame("WDSPEL2", kPupil, script), 0) << harness_output();
  ExpectGolden("turn-102");
  EXPECT_EQ(Read(kResultFile), ResultBytes(3, 27, 95, 0, 0, 2, 102, 8, 0, 'n'));
}

using Game2Stopped = Game2Run;

TEST_F(Game2Stopped, StoppingWritesTheTurnsReachedWithoutReview) {
  struct Case {
    const char* name;
    const char* turns_played;  // ends at the stop question, both squares open
    int turns;
  };
  const Case cases[] = {
      {"in the first turn", "key space\nkey space\n", 1},
      {"after S and n went on", "key space\nkey space\nkey S\nkey n\nkey space\nkey space\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(kResultFile, "");
    const std::string script = std::string("key space\nkey n\n") + c.turns_played +
                               "key s\nkey j\nshot @/not-finished\nkey space\n";
    ASSERT_EQ(PlayGame("WDSPEL2", kPupil, script), 0) << harness_output();
    // The one space bar after the box leads to the farewell: no review.
    EXPECT_EQ(Read(kResultFile), ResultBytes(3, 27, 95, 0, 0, 2, c.turns, 8, 0, 'n'));
  }
  ExpectGolden("not-finished");
}

TEST_F(Game2Stopped, SThenNGoesOnAsTheSpaceBarDoes) {
  const DealtBoard board = PredictDeal(kDefaultStartSeconds);
  // A pair in the first turn, so that going on also keeps it open.
  const std::string pair =
      MoveAndOpen(1, board.MeaningPosition(1)) + MoveAndOpen(1, board.SignPosition(1));
  ASSERT_EQ(PlayGame("WDSPEL2", kPupil, "key space\nkey n\n" + pair + "key space\nshot @/space\n"),
            0);
  ASSERT_EQ(PlayGame("WDSPEL2", kPupil,
                     "key space\nkey n\n" + pair + "key S\nshot @/question\nkey n\nshot @/s-n\n"),
            0);
  ExpectGolden("question");
  ExpectSameScreen("space", "s-n");
  EXPECT_FALSE(AllOfColour(Shot("s-n"), MeaningTextArea(board.MeaningPosition(1)), kLightGrey));
}

using Game2Cursors = Game2Run;

// Which frame of the set is yellow, by the middle of its left edge (frames of one column share
// their top and bottom rows): 0 when none, -1 when more than one.
int CursorOn(const ScreenImage& image, Rectangle (*frame)(int)) {
  int found = 0;
  for (int p = 1; p <= 8; ++p) {
    const Rectangle r = frame(p);
    if (Pixel(image, r.x1, (r.y1 + r.y2) / 2) != kYellow) continue;
    found = found == 0 ? p : -1;
  }
  return found;
}

TEST_F(Game2Cursors, ArrowsMoveThroughTheSetAndDoNothingAtItsEdges) {
  struct Step {
    const char* key;
    int position;  // where the cursor stands after the key
  };
  const Step steps[] = {
      {"up", 1},   {"left", 1},  {"down", 2},  {"down", 3},  {"down", 4}, {"left", 4},
      {"down", 5}, {"right", 5}, {"up", 4},    {"right", 8}, {"down", 8}, {"right", 8},
      {"left", 4}, {"up", 3},    {"right", 7}, {"up", 6},    {"up", 5},   {"left", 1},
  };
  struct Set {
    const char* name;
    const char* before;  // keys that bring the game to choosing a square of this set
    Rectangle (*frame)(int);
    Rectangle (*other_frame)(int);
  };
  const Set sets[] = {
      {"meaning squares", "key space\nkey n\n", MeaningFrame, SignFrame},
      {"sign squares", "key space\nkey n\nkey space\n", SignFrame, MeaningFrame},
  };
  for (const Set& set : sets) {
    SCOPED_TRACE(set.name);
    std::string script = std::string(set.before) + "shot @/start\n";
    for (std::size_t i = 0; i < std::size(steps); ++i) {
      script += std::string("key ") + steps[i].key + "\nshot @/step-" + std::to_string(i) + "\n";
    }
    ASSERT_EQ(PlayGame("WDSPEL2", kPupil, script), 0) << harness_output();
    EXPECT_EQ(CursorOn(Shot("start"), set.frame), 1);
    for (std::size_t i = 0; i < std::size(steps); ++i) {
      const ScreenImage shot = Shot("step-" + std::to_string(i));
      EXPECT_EQ(CursorOn(shot, set.frame), steps[i].position) << "step " << i;
      EXPECT_EQ(CursorOn(shot, set.other_frame), 0) << "step " << i;
    }
  }
}

}  // namespace
}  // namespace parade::testing
