// The lines of an answer log that the report takes, and those it skips.
#include <gtest/gtest.h>

#include "shared/classreport/class_reading.h"

namespace parade::classreport {
namespace {

TEST(AnswerLine, TakesWholeLinesOfKnownSigns) {
  const auto one = ParseAnswerLine("1995-03-27 10:20:10 2 C14 goed");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->date, "1995-03-27");
  EXPECT_EQ(one->time, "10:20:10");
  EXPECT_EQ(one->game, 2);
  EXPECT_EQ(one->codes, std::vector<std::string>{"C14"});
  EXPECT_TRUE(one->right);
  const auto pole = ParseAnswerLine("1995-03-27 10:20:10 7 C1+D6-left fout");
  ASSERT_TRUE(pole);
  EXPECT_EQ(pole->codes, (std::vector<std::string>{"C1", "D6-left"}));
  EXPECT_FALSE(pole->right);
}

TEST(AnswerLine, SkipsWhatNoGameWrites) {
  for (const char* line : {
           "1995-03-27 10:20:10 2 C14",             // cut
           "1995-03-27 10:20:10 2 C14 goed ",       // a blank too many
           "1995-03-27 10:20:10 2 C14 GOED",        // not our word
           "1995-13-27 10:20:10 2 C14 goed",        // no such month
           "1995-03-27 24:00:00 2 C14 goed",        // no such hour
           "1995-03-27 10:20:10 8 C14 goed",        // no such game
           "1995-03-27 10:20:10 2 B3 goed",         // a sign no game asks
           "1995-03-27 10:20:10 2 C1+C16 goed",     // two signs outside the pole game
           "1995-03-27 10:20:10 7 C1+C16+C2 goed",  // three signs
           "\x01\xff\xfe garbage",
           "",
       }) {
    EXPECT_FALSE(ParseAnswerLine(line)) << line;
  }
}

}  // namespace
}  // namespace parade::classreport
