// The questions broken into the box's lines of at most 16 characters.
#include <gtest/gtest.h>

#include "games/game6/game6.h"

namespace parade::game6 {
namespace {

TEST(BreakQuestion, EachQuestionTakesItsNumberOfLines) {
  const int lines[kSlideCount] = {2, 4, 4, 4, 3, 6, 5, 2};
  for (int k = 1; k <= kSlideCount; ++k) {
    EXPECT_EQ(BreakQuestion(Questions(k)).lines, lines[k - 1]) << "question " << k;
  }
}

// "Mag je in een" is 13 characters and "woonerf" would make it 21, so that blank becomes the
// slash.
TEST(BreakQuestion, BreaksAtTheLastBlankWithinSixteenCharacters) {
  EXPECT_EQ(BreakQuestion("Mag je in een woonerf fietsen?").text, "Mag je in een/woonerf fietsen?");
  EXPECT_EQ(BreakQuestion("Mag je hier ook fietsen?").text, "Mag je hier ook/fietsen?");
}

// "Dit" would bring the first line to 18 characters, so the second blank becomes the break and the
// first stays. The opening adds one line to the question's six.
TEST(BreakQuestion, TheReviewsQuestionSixKeepsOneBlankAfterTheColon) {
  const BrokenQuestion broken = BreakQuestion("De vraag was:  " + Questions(6));
  EXPECT_EQ(broken.lines, 7);
  EXPECT_EQ(broken.text.substr(0, broken.text.find('/')), "De vraag was: ");
}

}  // namespace
}  // namespace parade::game6
