// WDSPEL5 played to the end under the harness, on its own and from the fair menu, with the
// result record checked byte for byte and the screens against golden images.
#include <string>

#include "shared/pcx/pcx_picture.h"
#include "shared/png/indexed_png.h"
#include "tests/game5/game5_fixture.h"
#include "tests/support/built_picture.h"
#include "tests/support/screen_facts.h"
#include "shared/png/indexed_png.h"

namespace parade::testing {
namespace {

// The loaded sheet, no explanation, the score boxes.
constexpr const char* kToTheFirstTurn = R"(
key space
key n
shot @/score-boxes
key space
)";

// The whole picture as built, read straight from its file, so that a dumped page can be held
// against it over a chosen range of rows.
ScreenImage PictureRows(int n) {
  return ReadPcx(std::filesystem::path(PARADE_PICTURES_DIRECTORY) /
                 ("WDPLB" + std::to_string(n) + ".EXE"));
}

bool Always(int) {
  return true;
}
bool Never(int) {
  return false;
}
// Holds for turns 1, 3 and so on up to 21, eleven of the 22.
bool OddTurns(int turn) {
  return turn % 2 == 1;
}

// Nothing but the one-second pause of each of the 22 turns moves the virtual clock.
std::string Record(int right, int wrong) {
  // The 22 before the game number 5 is the pauses added up, 22 times one second; the 22 after it
  // is the number of turns. The two counts therefore have to add up to 22 as well.
  return ResultBytes(3, 27, 95, 0, 22, 5, 22, right, wrong, 'j');
}

using Overhoring = Game5Run;

TEST_F(Overhoring, AllRightGivesHoera) {
  // Starting from an empty file, the whole content afterwards has to be this one record. The
  // file's number is the one passed to PlayGame.
  Write("data/7.dat", "");
  const std::string script = std::string(kToTheFirstTurn) +
                             AnswerScript(PredictedAnswers(), Always, "question-", "right-") +
                             "shot @/end-all-right\nkey space\n";
  ASSERT_EQ(PlayGame("WDSPEL5", 7, script), 0) << harness_output();
  EXPECT_EQ(Read("data/7.dat"), Record(22, 0));
  // The feedback text is read from the screen in all 22 turns, while golden images cover only a
  // few chosen screens.
  for (int t = 1; t <= kTurns; ++t) {
    EXPECT_TRUE(ShowsTextAt(Screen("right-" + std::to_string(t)),
                            "Prima..... druk op de spatiebalk", 20, 326))
        << "turn " << t;
  }
  // The dump is taken at the end of the run, so a change the game made to these rows and did not
  // undo shows up here.
  EXPECT_EQ(Difference(ReadIndexedPng(end_dump() / "page0.png"), PictureRows(1), 0, 284, 639, 349),
            "")
      << "the game leaves rows 284..349 of the hidden page other than picture 1's";
  ExpectGolden("score-boxes");
  ExpectGolden("question-1");
  ExpectGolden("end-all-right");
  // The last turn: "Nog 1  beurt".
  ExpectGolden("question-22");
}

// The counterpart of the run above: each key is the number after the right one, so a prediction
// that is off would turn some answers right and change both the feedback and the record.
TEST_F(Overhoring, AllWrongGivesNoneOfTheTwentyTwo) {
  Write("data/7.dat", "");
  const std::string script = std::string(kToTheFirstTurn) +
                             AnswerScript(PredictedAnswers(), Never, "", "wrong-") +
                             "shot @/end-none-right\nkey space\n";
  ASSERT_EQ(PlayGame("WDSPEL5", 7, script), 0) << harness_output();
  EXPECT_EQ(Read("data/7.dat"), Record(0, 22));
  for (int t = 1; t <= kTurns; ++t) {
    EXPECT_TRUE(ShowsTextAt(Screen("wrong-" + std::to_string(t)),
                            "Jammer, dit is niet goed..... druk op de spatiebalk", 20, 326))
        << "turn " << t;
  }
  ExpectGolden("end-none-right");
}

TEST_F(Overhoring, MixedAnswersAreCountedAndAppendedAfterEarlierRecords) {
  // An earlier record of another game, with 15 right and 2 wrong, which has to stay unchanged in
  // front of the new one.
  const std::string earlier = ResultBytes(3, 20, 95, 4, 10, 4, 17, 15, 2, 'j');
  Write("data/12.dat", earlier);
  // This run takes the explanation: "j" instead of "n", then one space to leave it and one for the
  // score boxes.
  const std::string script = R"(
key space
key j
shot @/explanation
key space
key space
)" + AnswerScript(PredictedAnswers(), OddTurns) +
                             "shot @/end-eleven-right\nkey space\n";
  ASSERT_EQ(PlayGame("WDSPEL5", 12, script), 0) << harness_output();
  EXPECT_EQ(Read("data/12.dat"), earlier + Record(11, 11));
  ExpectGolden("explanation");
  ExpectGolden("end-eleven-right");
}

// Keys that must be ignored are pressed both at the question and at the feedback. Equal shots
// before and after show that the screen did not react, and the final record of 22 right and none
// wrong shows that no ignored key was counted.
TEST_F(Overhoring, OnlyTheDigitsOneToFourAnswerAndOnlyTheSpaceBarGoesOn) {
  Write("data/7.dat", "");
  const std::array<int, kTurns> answers = PredictedAnswers();
  // Turn 1: no stopping, no choice 0 or 5, and the space bar is no answer.
  std::string script = std::string(kToTheFirstTurn) +
                       "shot @/question-1\nkey S\nkey 0\nkey 5\nkey space\nkey enter\n"
                       "shot @/still-asking\nkey " +
                       std::to_string(answers[0]) +
                       "\nshot @/prima\nkey S\nkey 1\nkey enter\nshot @/still-prima\nkey space\n";
  // Turn 1 has been answered above, so the plain answers begin with the second.
  for (int t = 2; t <= kTurns; ++t) {
    script += "key " + std::to_string(answers[static_cast<std::size_t>(t - 1)]) + "\nkey space\n";
  }
  ASSERT_EQ(PlayGame("WDSPEL5", 7, script + "key space\n"), 0) << harness_output();
  ExpectSameScreen("question-1", "still-asking");
  ExpectSameScreen("prima", "still-prima");
  ExpectGolden("prima");
  EXPECT_EQ(Read("data/7.dat"), Record(22, 0));
}

using FairRoad = Game5Run;

TEST_F(FairRoad, AfterTheTestThePictureFontIsWholeAgain) {
  Write("naam.dat", NameRecords({"ANNA"}));
  // One record for each of games 1 to 4, ten bytes apiece, so the record of game 5 has to begin at
  // byte 40.
  std::string games_1_to_4;
  for (int game = 1; game <= 4; ++game) {
    games_1_to_4 += ResultBytes(3, 27, 95, 3, 30, game, 12, 10, 2, 'j');
  }
  Write("data/1.dat", games_1_to_4);
  // The hidden page is saved beside the shots, once before the game and once after it, for the
  // comparisons below.
  const std::string page0 = "page 0 " + shots().string() + "/";
  std::string script = R"(
key 1
key 1
key j
shot @/welcome-before
)" + page0 + "hidden-before.png\n" +
                       R"(
key space
shot @/story-question-before
key n
shot @/fair-menu-before
key 5
key space
key n
key space
)";
  // The answers are not predicted here: 1 is pressed in each turn, whatever is right. That is why
  // only the sum of right and wrong is checked at the end.
  for (int t = 1; t <= kTurns; ++t) script += "key 1\nkey space\n";
  script += "key space\nshot @/welcome-after\n" + page0 + "hidden-after.png\nkey space\n" +
            "shot @/story-question-after\nkey n\nshot @/fair-menu-after\n";
  ASSERT_EQ(Play(script), 0) << harness_output();

  // The main program has since assembled its own texts in rows 284..305, as it had before.
  EXPECT_EQ(Difference(ReadIndexedPng(shots() / "hidden-after.png"),
                       ReadIndexedPng(shots() / "hidden-before.png"), 0, 284, 639, 349),
            "");
  // Comparing before with after would miss strips that were wrong both times, so they are also
  // held against the picture file, from row 306 on, below the main program's own texts.
  EXPECT_EQ(
      Difference(ReadIndexedPng(shots() / "hidden-after.png"), PictureRows(1), 0, 306, 639, 349),
      "")
      << "the glyph strips are not picture 1's";
  // The main program's next screens draw their texts as before the test.
  for (const char* screen : {"welcome", "story-question", "fair-menu"}) {
    ExpectSameScreen(std::string(screen) + "-before", std::string(screen) + "-after");
  }

  const std::string results = Read("data/1.dat");
  // Stops the test on a wrong size, since the lines below index into the last ten bytes.
  ASSERT_EQ(results.size(), 50u);
  EXPECT_EQ(results.substr(0, 40), games_1_to_4);
  const std::string record = results.substr(40);
  EXPECT_EQ(record[5], 5);
  EXPECT_EQ(record[6], 22);
  EXPECT_EQ(record[7] + record[8], 22);
  EXPECT_EQ(record[9], 'j');
}

}  // namespace
}  // namespace parade::testing
