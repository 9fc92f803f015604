// WDSPEL2 as the fair starts it: whole games played by the pupil's keys, the deal predicted
// from the clock, records checked byte for byte and screens against golden images.
#include <string>
#include <vector>

#include "tests/game2/game2_run.h"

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
  std::string script = "key space\nkey j\nkey space\nkey space\nkey space\n";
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

  const ScreenImage miss = Shot("miss");
  const ScreenImage again = Shot("miss-again");
  EXPECT_TRUE(MainArea(miss) == MainArea(again));
  EXPECT_FALSE(AllOfColour(again, MeaningTextArea(1), kLightGrey));
  EXPECT_FALSE(AllOfColour(again, SignImageAt(q), kLightGrey));
  const ScreenImage covered = Shot("covered");
  EXPECT_TRUE(AllOfColour(covered, CoveredMeaningSquare(1), kLightGrey));
  EXPECT_TRUE(AllOfColour(covered, CoveredSignSquare(q), kLightGrey));
}

}  // namespace
}  // namespace parade::testing
