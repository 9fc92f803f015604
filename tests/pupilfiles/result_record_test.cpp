// The result record's bytes and the fields they hold, without a platform.
#include "shared/pupilfiles/result_record.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace parade {

// GoogleTest finds this by the namespace of its argument, so it stands in parade and outside the
// unnamed namespace. The marker is printed as a number, which keeps a zero byte visible in a
// failure message.
void PrintTo(const PlayedGame& game, std::ostream* out) {
  *out << game.month << "-" << game.day << "-" << game.year << " " << game.minutes << ":"
       << game.seconds << " game " << game.game_number << " counts " << game.counts[0] << ","
       << game.counts[1] << "," << game.counts[2] << " marker " << int{game.end_marker};
}

namespace {

struct DecodeCase {
  const char* name;
  std::string record;
  PlayedGame game;
  bool finished;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// Reading never refuses a record: whatever its length or bytes, each field gets its number, and
// only finished() judges the marker.
TEST_P(DecodeTest, ReadsEachByteAsItsField) {
  EXPECT_EQ(DecodeResultRecord(GetParam().record), GetParam().game);
  EXPECT_EQ(DecodeResultRecord(GetParam().record).finished(), GetParam().finished);
}

// The high bytes are written as '\xFF' because a plain 255 does not fit a signed char inside
// braces.
INSTANTIATE_TEST_SUITE_P(
    Records, DecodeTest,
    ::testing::Values(
        DecodeCase{"Finished",
                   {3, 27, 95, 4, 30, 3, 12, 10, 2, 'j'},
                   PlayedGame{3, 27, 95, 4, 30, 3, {12, 10, 2}, 'j'},
                   true},
        DecodeCase{"StoppedInTheYear2000",
                   {12, 1, 0, 0, 1, 7, 10, 5, 5, 'n'},
                   PlayedGame{12, 1, 0, 0, 1, 7, {10, 5, 5}, 'n'},
                   false},
        // Bytes are numbers 0..255, never negative.
        DecodeCase{"CountsOf255",
                   {3, 27, 95, 30, 0, 3, '\xFF', '\xFF', '\xFF', 'n'},
                   PlayedGame{3, 27, 95, 30, 0, 3, {255, 255, 255}, 'n'},
                   false},
        DecodeCase{"EveryByteAbove127", std::string(9, '\x80') + 'j',
                   PlayedGame{128, 128, 128, 128, 128, 128, {128, 128, 128}, 'j'}, true},
        // What a game did not fill reads 42, and only "j" is played to the end.
        DecodeCase{"Unfilled", "**********", PlayedGame{42, 42, 42, 42, 42, 42, {42, 42, 42}, '*'},
                   false},
        DecodeCase{"UpperCaseMarker",
                   {3, 27, 95, 4, 30, 1, 20, 12, 0, 'J'},
                   PlayedGame{3, 27, 95, 4, 30, 1, {20, 12, 0}, 'J'},
                   false},
        // The rest of a short record reads as zero bytes.
        DecodeCase{"Short", {3, 27, 95}, PlayedGame{3, 27, 95, 0, 0, 0, {0, 0, 0}, '\0'}, false},
        DecodeCase{"Empty", "", PlayedGame{0, 0, 0, 0, 0, 0, {0, 0, 0}, '\0'}, false}),
    [](const auto& test) { return std::string(test.param.name); });

// Each of the ten bytes takes all 256 values in turn while the other nine keep those of a real
// game. A byte read as negative, or an unknown marker turned into j or n, would come back changed.
// So decoding may not tidy up what it finds: a month of 200 is kept as 200.
TEST(ResultRecordCodec, EveryValueOfEveryByteComesBackAsItWasWritten) {
  const std::string played({3, 27, 95, 4, 30, 3, 12, 10, 2, 'j'});
  for (std::size_t position = 0; position < played.size(); ++position) {
    for (int value = 0; value <= 255; ++value) {
      std::string record = played;
      record[position] = static_cast<char>(value);
      // Stops at the first difference; the message counts bytes from 1, so byte 10 is the marker.
      ASSERT_EQ(EncodeResultRecord(DecodeResultRecord(record)), record)
          << "byte " << position + 1 << " = " << value;
    }
  }
}

}  // namespace
}  // namespace parade
