// Every game asks whether the pupil wants its explanation, and labels the explanation's pages.
#include <optional>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/screen_facts.h"

namespace parade::testing {
namespace {

class ExplanationOffer : public ProgramRun, public ::testing::WithParamInterface<const char*> {
 protected:
  ExplanationOffer() : ProgramRun(PARADE_GOLDEN_DIR) {}
};

TEST_P(ExplanationOffer, AsksAndLabelsThePagesOnYes) {
  ASSERT_EQ(PlayGame(GetParam(), 7, "key space\nshot @/offer\nkey j\nshot @/first-page\n"), 0)
      << harness_output();
  const ScreenImage offer = Screen("offer");
  // Its "/" is a character of the line, not the end of one.
  const std::optional<Place> question = FindText(offer, "Wil je uitleg over het spel? (j");
  ASSERT_TRUE(question);
  EXPECT_EQ(ReadText(offer, question->x, question->y, 40), "Wil je uitleg over het spel? (j/n)");
  EXPECT_TRUE(ShowsTextAt(Screen("first-page"), "Uitleg", 510, 3));
}

INSTANTIATE_TEST_SUITE_P(, ExplanationOffer,
                         ::testing::Values("WDSPEL1", "WDSPEL2", "WDSPEL3", "WDSPEL4", "WDSPEL5",
                                           "WDSPEL6", "WDSPEL7"),
                         [](const auto& test) { return std::string(test.param); });

}  // namespace
}  // namespace parade::testing
