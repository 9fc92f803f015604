// The answer log's line, written and read back, and the lines that are none.
#include "shared/pupilfiles/answer_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace parade {

void PrintTo(const LoggedAnswer& answer, std::ostream* out) {
  *out << answer.date << " " << answer.time << " game " << answer.game << " codes";
  for (const std::string& code : answer.codes) *out << " " << code;
  *out << (answer.right ? " right" : " wrong");
}

namespace {

struct LineCase {
  const char* name;
  LoggedAnswer answer;
  const char* line;
};

class AnswerLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(AnswerLineTest, IsWrittenAndReadBackAsItWas) {
  EXPECT_EQ(EncodeAnswerLine(GetParam().answer), GetParam().line);
  EXPECT_EQ(DecodeAnswerLine(GetParam().line), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AnswerLineTest,
    ::testing::Values(LineCase{"Right",
                               {"1995-03-27", "10:20:10", 2, {"C14"}, true},
                               "1995-03-27 10:20:10 2 C14 goed"},
                      LineCase{"TwoSignsOfThePole",
                               {"1995-03-27", "10:24:51", 7, {"C1", "D6-left"}, false},
                               "1995-03-27 10:24:51 7 C1+D6-left fout"},
                      LineCase{"OneSignOfThePoleGame",
                               {"2000-02-29", "00:00:00", 7, {"J8"}, true},
                               "2000-02-29 00:00:00 7 J8 goed"},
                      LineCase{"SignWithoutAnRvvCode",
                               {"2024-12-31", "23:59:59", 4, {"info-first-aid"}, false},
                               "2024-12-31 23:59:59 4 info-first-aid fout"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(AnswerLineCodec, TheClockDateIsWrittenYearFirst) {
  EXPECT_EQ(LogDate("03-27-1995"), "1995-03-27");
  EXPECT_EQ(LogDate("12-01-2000"), "2000-12-01");
}

TEST(AnswerLineCodec, ReadsNothingFromALineNoGameWrites) {
  for (const std::string line : {
           "1995-03-27 10:20:10 2 C14",         // cut
           "1995-03-27 10:20:10 2 C14 goe",     // cut in its last word
           "1995-03-27 10:20:10 2 C14 goed ",   // a blank too many
           " 1995-03-27 10:20:10 2 C14 goed",   // a blank before
           "1995-03-27 10:20:10  2 C14 goed",   // two blanks
           "1995-03-27\t10:20:10 2 C14 goed",   // a tab
           "1995-03-27 10:20:10 2 C14 goed\r",  // a line end of another system
           "1995-03-27 10:20:10 2 C14 GOED",    // not our word
           "1995-13-27 10:20:10 2 C14 goed",    // no such month
           "1995-00-27 10:20:10 2 C14 goed",
           "1995-03-32 10:20:10 2 C14 goed",  // no such day
           "1995-03-00 10:20:10 2 C14 goed",
           "95-03-27 10:20:10 2 C14 goed",    // the year in two digits
           "1995-3-27 10:20:10 2 C14 goed",   // the month in one
           "1995-O3-27 10:20:10 2 C14 goed",  // a letter for a digit
           "1995-03-27 24:00:00 2 C14 goed",  // no such hour
           "1995-03-27 10:60:10 2 C14 goed",  // no such minute
           "1995-03-27 10:20:60 2 C14 goed",  // no such second
           "1995-03-27 10:20 2 C14 goed",     // no seconds
           "1995-03-27 10:20:10 0 C14 goed",  // no such game
           "1995-03-27 10:20:10 8 C14 goed",
           "1995-03-27 10:20:10 12 C14 goed",
           "1995-03-27 10:20:10 2  goed",           // no sign
           "1995-03-27 10:20:10 2 C1+C16 goed",     // two signs outside the pole game
           "1995-03-27 10:20:10 7 C1+C16+C2 goed",  // three signs
           "1995-03-27 10:20:10 7 C1+ goed",        // a pole without its lower sign
           "1995-03-27 10:20:10 7 +C1 goed",        // or its upper
           "1995-03-27 10:20:10 2 C1\x01 goed",     // not a sign's code
           "1995-03-27 10:20:10 2 C\xe9 goed",
           "\x01\xff\xfe garbage",
           "",
       }) {
    EXPECT_FALSE(DecodeAnswerLine(line)) << line;
  }
}

TEST(UnkeptLineCodec, NamesTheGameAndWhenItsAnswersStoppedBeingKept) {
  const UnkeptAnswers unkept{"1995-03-27", "10:20:10", 2};
  EXPECT_EQ(EncodeUnkeptLine(unkept), "1995-03-27 10:20:10 2");
  EXPECT_EQ(DecodeUnkeptLine("1995-03-27 10:20:10 2"), unkept);
  for (const std::string line : {
           "1995-03-27 10:20:10",        // no game
           "1995-03-27 10:20:10 2 ",     // a blank too many
           "1995-03-27 10:20:10 8",      // no such stall
           "1995-03-27 10:20:10 2 C14",  // an answer line is not a note
           "1995-02-30x10:20:10 2",
           "",
       }) {
    EXPECT_FALSE(DecodeUnkeptLine(line)) << line;
  }
}

}  // namespace
}  // namespace parade
