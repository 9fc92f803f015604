// The change record's bytes: its checksum, the steps told after it, and what a record cut
// short or damaged reads as.
#include "main/change_record.h"

#include <gtest/gtest.h>

#include <string>

namespace parade {
namespace {

TEST(ChangeRecordCrc, IsTheCrcOfZipFiles) {
  // The check value of CRC-32 as ISO 3309 and ZIP define it.
  EXPECT_EQ(Crc32(0, "123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32(Crc32(0, "1234"), "56789"), 0xCBF43926u);
  EXPECT_EQ(Crc32(0, ""), 0u);
}

Change DeletingTwoOfThree() {
  Change change;
  change.kind = Change::Kind::kDeleteOne;
  change.p = 2;
  change.c = 3;
  change.names = std::string("COR") + std::string(27, ' ');
  change.pupils = {{{true, 20, 0x1234abcdu}, {true, 10, 7u}, {}}, {{true, 0, 0u}, {}, {}}};
  return change;
}

struct StepsCase {
  const char* name;
  std::string lines;
  int steps_done;
};

class ChangeRecordSteps : public ::testing::TestWithParam<StepsCase> {};

TEST_P(ChangeRecordSteps, CountOnlyWholeLinesInTheirOrder) {
  bool damaged = true;
  const std::optional<Change> change =
      DecodeChange(EncodeChange(DeletingTwoOfThree()) + GetParam().lines, damaged);
  ASSERT_TRUE(change.has_value());
  EXPECT_FALSE(damaged);
  EXPECT_EQ(change->steps_done, GetParam().steps_done);
  EXPECT_EQ(change->pupils, DeletingTwoOfThree().pupils);
  EXPECT_EQ(change->names, DeletingTwoOfThree().names);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ChangeRecordSteps,
    ::testing::Values(
        StepsCase{"None", "", 0},
        StepsCase{"Two", StepDoneLine(1) + "\n" + StepDoneLine(2) + "\n", 2},
        // A stop while a line was written leaves part of it, which the next line follows.
        StepsCase{"OneCutShortAtTheEnd", StepDoneLine(1) + "\n+00", 1},
        StepsCase{"CutShortThenWrittenAgain", StepDoneLine(1) + "\n+00\n" + StepDoneLine(2) + "\n",
                  2},
        StepsCase{"OutOfOrder", StepDoneLine(2) + "\n", 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ChangeRecordBytes, ARecordOfThePresentFormCutShortOrChangedIsDamaged) {
  const std::string record = EncodeChange(DeletingTwoOfThree());
  std::string changed = record;
  changed[8] = 'K';  // a letter of the name
  for (const std::string& bytes :
       {record.substr(0, record.size() - 1), record.substr(0, 1), std::string(), changed}) {
    bool damaged = false;
    EXPECT_FALSE(DecodeChange(bytes, damaged).has_value()) << bytes;
    EXPECT_TRUE(damaged) << bytes;
  }
}

TEST(ChangeRecordBytes, ARecordOfTheOlderFormIsReadCutShortIsNone) {
  bool damaged = true;
  const std::optional<Change> change = DecodeChange("V0203" + std::string(30, 'C'), damaged);
  ASSERT_TRUE(change.has_value());
  EXPECT_FALSE(damaged);
  EXPECT_TRUE(change->of_old_form);
  EXPECT_EQ(change->kind, Change::Kind::kDeleteOne);
  EXPECT_EQ(change->names, std::string(30, 'C'));
  EXPECT_FALSE(DecodeChange("V0203" + std::string(29, 'C'), damaged).has_value());
  EXPECT_FALSE(damaged);
  EXPECT_FALSE(DecodeChange("V0240", damaged).has_value());  // more pupils than there can be
}

}  // namespace
}  // namespace parade
