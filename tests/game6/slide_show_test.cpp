// WDSPEL6 played under the harness as the fair starts it: the eight slides, the review of
// the wrong answers, the screens and the result record.
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/screen_facts.h"

namespace parade::testing {
namespace {

class SlideShowRun : public ProgramRun {
 protected:
  SlideShowRun() : ProgramRun(PARADE_GOLDEN_DIR) {}
};

// To the first slide: past the sheet, no explanation, the light switched off.
const std::string kToTheFirstSlide = R"(
key space
key n
shot @/light-switch
key space
shot @/first-slide
)";

std::string Answers(const std::string& answers) {
  std::string script;
  for (const char answer : answers) script += std::string("key ") + answer + "\n";
  return script;
}

struct ShowCase {
  const char* name;
  const char* answers;
  int correct;
  int wrong;
  int reviewed;  // slides shown again
};

class SlideShowAnswers : public SlideShowRun, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(SlideShowAnswers, RecordsEightSlidesWithTheRightAndWrongAnswersAndAlwaysFinished) {
  const ShowCase& show = GetParam();
  std::string script = kToTheFirstSlide + Answers(show.answers) + "shot @/end-box\n";
  if (show.reviewed > 0) script += "key space\n";
  for (int i = 0; i < show.reviewed; ++i) script += "key space\n";
  script += "shot @/farewell-wait\nkey space\n";
  ASSERT_EQ(PlayGame("WDSPEL6", 7, script), 0) << harness_output();
  EXPECT_EQ(Read("data/7.dat"), ResultBytes(3, 27, 95, 0, 0, 6, 8, show.correct, show.wrong, 'j'));
}

INSTANTIATE_TEST_SUITE_P(, SlideShowAnswers,
                         ::testing::Values(ShowCase{"AllRight", "jjnjjnnn", 8, 0, 0},
                                           ShowCase{"AllYes", "jjjjjjjj", 4, 4, 4},
                                           ShowCase{"AllNo", "nnnnnnnn", 4, 4, 4},
                                           ShowCase{"OnlyTheLastWrong", "jjnjjnnj", 7, 1, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

// The eight questions as the slides ask them.
constexpr const char* kQuestions[] = {
    "Mag je in een woonerf fietsen?",
    "Mogen deze kinderen deze straat infietsen?",
    "Mogen deze kinderen de straat van deze kant infietsen?",
    "Hier is geen voetpad. Mag je dan op dit fietspad lopen?",
    "Mogen deze twee kinderen hier lopen?",
    "Dit bord betekent: Pas op hier is een overweg met spoorbomen. Klopt dat?",
    "Deze kinderen willen met de fiets links afslaan. Mogen zij dat?",
    "Mag je hier ook fietsen?",
};

// Every slide answered wrong: each question is asked, and shown again with the answers.
TEST_F(SlideShowRun, EveryQuestionIsAskedAndShownAgainWithTheAnswers) {
  const std::string wrong = "nnjnnjjj";
  std::string script = kToTheFirstSlide;
  for (std::size_t k = 0; k < wrong.size(); ++k) {
    script += "shot @/asked-" + std::to_string(k + 1) + "\nkey " + wrong[k] + "\n";
  }
  script += "shot @/end-box\nkey space\n";
  for (std::size_t k = 0; k < wrong.size(); ++k)
    script += "shot @/reviewed-" + std::to_string(k + 1) + "\nkey space\n";
  script += "shot @/summary\nkey space\n";
  ASSERT_EQ(PlayGame("WDSPEL6", 7, script), 0) << harness_output();
  EXPECT_EQ(Read("data/7.dat"), ResultBytes(3, 27, 95, 0, 0, 6, 8, 0, 8, 'j'));
  for (std::size_t k = 0; k < wrong.size(); ++k) {
    SCOPED_TRACE("slide " + std::to_string(k + 1));
    // The question box breaks its lines at blanks, one of the two after "was:" among them.
    const ScreenImage asked = Screen("asked-" + std::to_string(k + 1));
    EXPECT_EQ(ReadLines(asked, 18, 65, 10, 16), kQuestions[k]);
    EXPECT_EQ(ReadText(asked, 20, 326, 60), "Kies Ja of Nee (j/n).....");
    const ScreenImage reviewed = Screen("reviewed-" + std::to_string(k + 1));
    EXPECT_EQ(ReadLines(reviewed, 18, 65, 10, 16), std::string("De vraag was: ") + kQuestions[k]);
    EXPECT_TRUE(ShowsTextAt(reviewed,
                            wrong[k] == 'j' ? "Je zei: JA. Het is: NEE" : "Je zei: NEE. Het is: JA",
                            18, 275));
  }
  EXPECT_TRUE(
      ShowsText(Screen("end-box"), "Je had 0 van de 8 dias goed./Kijk maar wat je mis had....."));
  EXPECT_TRUE(ShowsText(Screen("summary"), "Je had 0 van de 8 dias goed."));
}

TEST_F(SlideShowRun, AllRightSaysHoeraAndShowsNoReview) {
  ASSERT_EQ(PlayGame("WDSPEL6", 7, kToTheFirstSlide + Answers("jjnjjnnn") + "shot @/hoera\n"), 0);
  ExpectGolden("light-switch");
  ExpectGolden("first-slide");
  ExpectGolden("hoera");
}

TEST_F(SlideShowRun, YesToEverySlideReviewsSlidesThreeSixSevenAndEight) {
  ASSERT_EQ(PlayGame("WDSPEL6", 7, kToTheFirstSlide + Answers("jjjjjjjj") + R"(
shot @/four-right
key space
shot @/review-3
key space
shot @/review-6
key space
shot @/review-7
key space
shot @/review-8
key space
shot @/summary
key space
)"),
            0);
  ExpectGolden("four-right");
  ExpectGolden("review-3");
  ExpectGolden("review-6");
  ExpectGolden("review-8");
  ExpectGolden("summary");
}

TEST_F(SlideShowRun, NoToTheFirstTwoSlidesReviewsBothFromPictureTwentyOne) {
  ASSERT_EQ(PlayGame("WDSPEL6", 7, kToTheFirstSlide + Answers("nnnjjnnn") + R"(
key space
shot @/review-1
key space
shot @/review-2
key space
shot @/summary
)"),
            0);
  ExpectGolden("review-1");
  ExpectGolden("review-2");
}

// Only the space bar switches the light off, and only j, J, n and N answer a slide.
TEST_F(SlideShowRun, OtherKeysAreIgnoredAtTheLightAndAtTheQuestions) {
  ASSERT_EQ(PlayGame("WDSPEL6", 7, R"(
key space
key n
key j
key s
key enter
shot @/still-light
key space
key s
key x
key J
key N
)" + Answers("njjnnn") + "key space\nkey space\nkey space\n"),
            0);
  ExpectGolden("still-light");
  // Slide 1 answered J (right), slide 2 N (wrong), the rest right: only slide 2 is reviewed.
  EXPECT_EQ(Read("data/7.dat"), ResultBytes(3, 27, 95, 0, 0, 6, 8, 7, 1, 'j'));
}

TEST_F(SlideShowRun, TheExplanationPageComesBeforeTheRoom) {
  ASSERT_EQ(PlayGame("WDSPEL6", 7, R"(
key space
key j
shot @/explanation
key space
shot @/after-explanation
)"),
            0);
  ExpectGolden("explanation");
}

TEST_F(SlideShowRun, TheCounterCountsDownToOneDia) {
  ASSERT_EQ(PlayGame("WDSPEL6", 7, kToTheFirstSlide + Answers("jjnjjnn") + "shot @/last-slide\n"),
            0);
  ExpectGolden("last-slide");
}

}  // namespace
}  // namespace parade::testing
