// The screen facts on a golden screen whose texts are known: they find what it shows and
// nothing else.
#include "tests/support/screen_facts.h"

#include <gtest/gtest.h>

#include "shared/png/indexed_png.h"

namespace parade::testing {
namespace {

// Game 1's end box over the board, and the status strip below.
ScreenImage EndBox() {
  return ReadIndexedPng(PARADE_GAME1_GOLDEN_DIR "/WholeGame-end-box.png");
}

TEST(ScreenFacts, FindTheTextsAScreenShowsAndNoOthers) {
  const ScreenImage screen = EndBox();
  struct Case {
    const char* text;
    bool shown;
  };
  const Case cases[] = {
      {"Je had 13 beurten nodig...../12 borden wist je,/0 borden wist je nog niet.....", true},
      {"12 borden wist je,", true},
      {"Je had 13 beurten nodig...../12 borden wist je,/0 borden wist je nog niet....,", false},
      {"Je had 14 beurten nodig.....", false},
      {"je had 13 beurten nodig.....", false},
      // The lines of the box in the wrong order.
      {"12 borden wist je,/Je had 13 beurten nodig.....", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<bool>(ShowsText(screen, c.text)), c.shown) << c.text;
  ScreenImage grey;
  grey.fill(8);
  EXPECT_FALSE(ShowsText(grey, "Je had"));
}

TEST(ScreenFacts, ReadTheLinesOfABox) {
  const ScreenImage screen = EndBox();
  const std::optional<Place> box = FindText(screen, "Je had 13");
  ASSERT_TRUE(box);
  EXPECT_EQ(ReadText(screen, box->x, box->y, 40), "Je had 13 beurten nodig.....");
  EXPECT_EQ(ReadLines(screen, box->x, box->y, 10, 40),
            "Je had 13 beurten nodig..... 12 borden wist je, 0 borden wist je nog niet.....");
  EXPECT_TRUE(ShowsTextAt(screen, "12 borden wist je,", box->x, box->y + 25));
  EXPECT_FALSE(ShowsTextAt(screen, "12 borden wist je,", box->x + 1, box->y + 25));
}

}  // namespace
}  // namespace parade::testing
