// The hand-off file and the result records that SaveResult appends.
#include "shared/pupilfiles/pupilfiles.h"

#include <string>

#include "shared/trace/trace.h"
#include "tests/support/platform_fixture.h"

namespace parade::testing {
namespace {

struct HandOffCase {
  const char* name;
  std::string record;  // the two bytes on disk
  std::string pupil_number_text;
};

// Only WDllnr.dat is written here, with no WDllnr.id beside it, so the hand-off holds a number and
// no pupil.
class HandOffTest : public PlatformTest, public ::testing::WithParamInterface<HandOffCase> {};

TEST_P(HandOffTest, ReadsTheNumberWithoutItsBlank) {
  root_.Write("WDllnr.dat", GetParam().record);
  const HandOff hand_off = ReadHandOff(*platform_);
  EXPECT_EQ(hand_off.pupil_number_text, GetParam().pupil_number_text);
  EXPECT_FALSE(hand_off.pupil);
}

// An empty record reads as a single zero byte and not as an empty text; SaveResult answers that
// text with kNoPupil.
INSTANTIATE_TEST_SUITE_P(Records, HandOffTest,
                         ::testing::Values(HandOffCase{"Seven", "7 ", "7"},
                                           HandOffCase{"Twelve", "12", "12"},
                                           HandOffCase{"NoRecord", "", std::string(1, '\0')}),
                         [](const auto& test) { return std::string(test.param.name); });

struct WriteCase {
  const char* pupil_number_text;
  const char* record;
};

class WriteHandOffTest : public PlatformTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteHandOffTest, ReplacesTheFileWithOneRecordOfTwoBytes) {
  // Eight bytes stand here first, so a write that changed only the front of the file would leave a
  // tail behind the two-byte record.
  root_.Write("WDllnr.dat", "99xxxxxx");
  WriteHandOff(*platform_, GetParam().pupil_number_text, std::nullopt);
  EXPECT_EQ(root_.Read("WDllnr.dat"), GetParam().record);
  EXPECT_EQ(ReadHandOff(*platform_).pupil_number_text, GetParam().pupil_number_text);
}

INSTANTIATE_TEST_SUITE_P(Pupils, WriteHandOffTest,
                         ::testing::Values(WriteCase{"7", "7 "}, WriteCase{"12", "12"},
                                           WriteCase{"34", "34"}));

TEST_F(PlatformTest, RemoveHandOffWorksWithAndWithoutTheFile) {
  root_.Write("WDllnr.dat", "3 ");
  RemoveHandOff(*platform_);
  EXPECT_FALSE(std::filesystem::exists(root_.path() / "WDllnr.dat"));
  // The second call finds no file and must pass quietly.
  RemoveHandOff(*platform_);
  EXPECT_FALSE(std::filesystem::exists(root_.path() / "WDllnr.dat"));
}

struct TimeCase {
  const char* name;
  const char* start;
  const char* end;
  int minutes, seconds;
};

class PlayTimeTest : public ::testing::TestWithParam<TimeCase> {};

// Bytes 3 and 4 of the record hold the minutes and seconds played. Whole hours are dropped, so 65
// minutes and 3 seconds are kept as 5 and 3.
TEST_P(PlayTimeTest, KeepsMinutesAndSecondsBeyondWholeHours) {
  GameResult result{{"7"}, GetParam().start, 1, {12, 12, 0}, true};
  const std::string record = ResultRecord(result, "03-27-1995", GetParam().end);
  EXPECT_EQ(record[3], GetParam().minutes);
  EXPECT_EQ(record[4], GetParam().seconds);
}

// From 10:58:50 to 11:00:10 the seconds give 10 - 50 = -40, so 60 is added and a minute borrowed:
// 20. The minutes give 0 - 58 - 1 = -59, and 60 more makes 1. The same borrowing carries a game
// past midnight.
INSTANTIATE_TEST_SUITE_P(Borrows, PlayTimeTest,
                         ::testing::Values(TimeCase{"SecondsBorrowAMinute", "10:58:50", "11:00:10",
                                                    1, 20},
                                           TimeCase{"WithinTheHour", "10:15:40", "10:20:10", 4, 30},
                                           TimeCase{"PastMidnight", "23:59:30", "00:00:20", 0, 50},
                                           TimeCase{"AnHourAndMore", "10:00:00", "11:05:03", 5, 3},
                                           TimeCase{"NoTimeAtAll", "12:00:00", "12:00:00", 0, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// The ten bytes are month, day, year in two digits, minutes, seconds, game number, three counts
// and the marker, j for a finished game and n for a stopped one. The year 2000 is byte 0; the
// record is built from a list of characters because a C string would end there.
TEST(ResultRecordTest, HoldsDateGameCountsAndEndMarker) {
  const GameResult stopped{{"12"}, "10:00:00", 4, {9, 5, 3}, false};
  EXPECT_EQ(ResultRecord(stopped, "03-27-1995", "10:02:05"),
            std::string({3, 27, 95, 2, 5, 4, 9, 5, 3, 'n'}));
  const GameResult finished{{"12"}, "10:00:00", 7, {10, 5, 5}, true};
  EXPECT_EQ(ResultRecord(finished, "12-01-2000", "10:00:01"),
            std::string({12, 1, 0, 0, 1, 7, 10, 5, 5, 'j'}));
}

// Cut to a byte, 256 would read back as 0 and 300 as 44. Both are held at 255 instead, and 255
// itself is unchanged. The counts start at byte 6.
TEST(ResultRecordTest, CountsPastAByteAreKeptAs255) {
  const GameResult long_game{{"3"}, "10:00:00", 3, {256, 300, 255}, false};
  const std::string record = ResultRecord(long_game, "03-27-1995", "10:30:00");
  EXPECT_EQ(record.substr(6), std::string({'\xFF', '\xFF', '\xFF', 'n'}));
}

struct AppendCase {
  const char* name;
  std::size_t bytes_before;
  std::size_t written_at;
};

class SaveResultTest : public PlatformTest, public ::testing::WithParamInterface<AppendCase> {
 protected:
  // The record takes its date and end time from this clock: 10:20:10 less 10:15:40 gives the 4 and
  // 30 expected below.
  SaveResultTest() : PlatformTest("1995-03-27 10:20:10") {}
};

TEST_P(SaveResultTest, AppendsAfterTheLastWholeRecord) {
  const std::string before(GetParam().bytes_before, 'r');
  // With no bytes before, no file is made, so SaveResult has to create it.
  if (!before.empty()) root_.Write("data/7.dat", before);
  EXPECT_EQ(SaveResult(*platform_, GameResult{{"7"}, "10:15:40", 3, {12, 10, 2}, true}),
            Kept::kKept);
  const std::string after = root_.Read("data/7.dat");
  const std::string record({3, 27, 95, 4, 30, 3, 12, 10, 2, 'j'});
  // An assertion that stops the test, because substr throws when its start lies past the end of
  // the text.
  ASSERT_EQ(after.size(), GetParam().written_at + 10);
  EXPECT_EQ(after.substr(GetParam().written_at), record);
  EXPECT_EQ(after.substr(0, GetParam().written_at), before.substr(0, GetParam().written_at));
  EXPECT_EQ(platform_->trace().sub_id, 0);
}

// The lengths are whole records of ten bytes, so the new record starts where the file ended.
INSTANTIATE_TEST_SUITE_P(Lengths, SaveResultTest,
                         ::testing::Values(AppendCase{"NoFileYet", 0, 0},
                                           AppendCase{"ThreeRecords", 30, 30},
                                           AppendCase{"FortyNineRecords", 490, 490}),
                         [](const auto& test) { return std::string(test.param.name); });

// A zero byte is what ReadHandOff gives when no number was written. The answer is kNoPupil, apart
// from the kPupilGone of a pupil who has been deleted.
TEST_F(PlatformTest, SaveResultWithoutAPupilWritesNoFile) {
  EXPECT_EQ(
      SaveResult(*platform_, GameResult{{std::string(1, '\0')}, "10:00:00", 1, {1, 1, 0}, false}),
      Kept::kNoPupil);
  EXPECT_TRUE(std::filesystem::is_empty(root_.path() / "data"));
}

class LogAnswerTest : public PlatformTest {
 protected:
  LogAnswerTest() : PlatformTest("1995-03-27 10:20:10") {}
};

// The two signs of the pole game arrive here as one text already joined by a plus. Logging an
// answer creates the log but no result file.
TEST_F(LogAnswerTest, AppendsOneWholeLinePerAnswerBesideTheResultFile) {
  LogAnswer(*platform_, {"7"}, 2, "C14", true);
  LogAnswer(*platform_, {"7"}, 7, "C1+C16", false);
  EXPECT_EQ(root_.Read("data/7.log"),
            "1995-03-27 10:20:10 2 C14 goed\n"
            "1995-03-27 10:20:10 7 C1+C16 fout\n");
  EXPECT_FALSE(std::filesystem::exists(root_.path() / "data" / "7.dat"));
}

// Without the line end put after the cut piece, the two would run together as "1995-03-21995-03-27
// ..." and the new answer could not be read back either.
TEST_F(LogAnswerTest, ACutLastLineIsEndedSoTheNewLineStaysWhole) {
  root_.Write("data/12.log", "1995-03-27 10:20:10 2 C14 goed\n1995-03-2");
  LogAnswer(*platform_, {"12"}, 4, "G5", false);
  EXPECT_EQ(root_.Read("data/12.log"),
            "1995-03-27 10:20:10 2 C14 goed\n1995-03-2\n1995-03-27 10:20:10 4 G5 fout\n");
}

// Numbers run from 1 to 35, so 0 and 36 fall just outside. The text becomes part of a file name,
// and "../7" would lead out of the data directory, so it has to be refused before a path is made
// of it.
TEST_F(LogAnswerTest, NoPupilNumberNamesNoFile) {
  for (const std::string& text : {std::string(1, '\0'), std::string("0"), std::string("36"),
                                  std::string("../7"), std::string("")}) {
    LogAnswer(*platform_, {text}, 1, "J8", true);
  }
  EXPECT_TRUE(std::filesystem::is_empty(root_.path() / "data"));
}

}  // namespace
}  // namespace parade::testing
