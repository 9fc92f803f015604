// What the window says of the utterances the programs put, screen by screen.
#include "shared/speech/speech_follower.h"

#include <gtest/gtest.h>

namespace parade {

void PrintTo(const SpeechFollower::Step& step, std::ostream* out) {
  *out << (step.cut ? "cut: " : "then: ") << step.text;
}

namespace {

using Step = SpeechFollower::Step;

TEST(SpeechFollower, ReadsTheTextsOfAScreenInTurnAndANewScreenInPlaceOfTheOld) {
  SpeechFollower follower;
  EXPECT_EQ(follower.Take(4, "Van Wimpeldaal naar Wimpelparade", true),
            (Step{"Van Wimpeldaal naar Wimpelparade", true}));
  EXPECT_EQ(follower.Take(4, "Kies een, twee of nul", true),
            (Step{"Kies een, twee of nul", false}));
  EXPECT_EQ(follower.Take(5, "Druk op de Code-toets", true), (Step{"Druk op de Code-toets", true}));
}

TEST(SpeechFollower, OffItSaysNothingAndTurnedOnItReadsTheNewestScreen) {
  SpeechFollower follower;
  EXPECT_EQ(follower.TurnedOn(), (std::vector<Step>{{"voorlezen aan", true}}));
  EXPECT_EQ(follower.Take(1, "Even geduld alstublieft", false), std::nullopt);
  EXPECT_EQ(follower.Take(2, "Van Wimpeldaal naar Wimpelparade", false), std::nullopt);
  EXPECT_EQ(follower.Take(2, "Kies een, twee of nul", false), std::nullopt);
  EXPECT_EQ(follower.TurnedOn(), (std::vector<Step>{{"voorlezen aan", true},
                                                    {"Van Wimpeldaal naar Wimpelparade", false},
                                                    {"Kies een, twee of nul", false}}));
  // Turned on again the screen is read once more; a new screen's text cuts in as ever.
  EXPECT_EQ(follower.TurnedOn().size(), 3u);
  EXPECT_EQ(follower.Take(3, "Leerlingenmenu", true), (Step{"Leerlingenmenu", true}));
}

}  // namespace
}  // namespace parade
