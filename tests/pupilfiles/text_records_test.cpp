// The name record, the register of naam.dat, the hand-off record and the pupil number text,
// as bytes without a platform.
#include "shared/pupilfiles/text_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace parade {
namespace {

std::string Padded(const std::string& name, char padding = ' ') {
  return name + std::string(30 - name.size(), padding);
}

struct NameCase {
  const char* name;
  std::string record;
  bool empty;
  std::string listed;
  std::string typed;
};

class NameRecordTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameRecordTest, IsListedAndComparedWithoutItsPadding) {
  EXPECT_EQ(IsEmptyNameRecord(GetParam().record), GetParam().empty);
  if (GetParam().empty) return;
  EXPECT_EQ(ListedName(GetParam().record), GetParam().listed);
  EXPECT_EQ(TypedName(GetParam().record), GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(
    Records, NameRecordTest,
    ::testing::Values(
        NameCase{"Padded", Padded("ANNA"), false, "ANNA", "ANNA"},
        NameCase{"BlanksInside", Padded("JAN DE VRIES"), false, "JAN DE VRIES", "JAN DE VRIES"},
        // A name is at most 17 characters: the list reads no more of a record filled outside
        // the system.
        NameCase{"Full", std::string(30, 'A'), false, std::string(17, 'A'), std::string(30, 'A')},
        NameCase{"EighteenLetters", Padded("ABCDEFGHIJKLMNOPQR"), false, "ABCDEFGHIJKLMNOPQ",
                 "ABCDEFGHIJKLMNOPQR"},
        NameCase{"SeventeenAndBlanks", Padded("ABCDEFGHIJKLMNOP Q"), false, "ABCDEFGHIJKLMNOP",
                 "ABCDEFGHIJKLMNOP Q"},
        // Past the end of a short file a record reads zero bytes: the list keeps those within
        // its 17 characters, as it always did; the comparison of a new name does not.
        NameCase{"CutShort", Padded("ANNA", '\0'), false, Padded("ANNA", '\0').substr(0, 17),
                 "ANNA"},
        NameCase{"CutByOneByte", Padded("ANNA").substr(0, 29) + '\0', false, "ANNA", "ANNA"},
        NameCase{"CutAfterABlank", Padded("ANNA ", '\0'), false,
                 Padded("ANNA ", '\0').substr(0, 17), "ANNA"},
        NameCase{"Blank", std::string(30, ' '), true, "", ""},
        NameCase{"LeadingBlank", Padded(" ANNA"), true, "", ""},
        NameCase{"ZeroBytes", std::string(30, '\0'), true, "", ""},
        NameCase{"Nothing", "", true, "", ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(NameRecordCodec, AName17LongIsPaddedAndALongerRecordIsCut) {
  EXPECT_EQ(EncodeNameRecord("ANNA"), Padded("ANNA"));
  EXPECT_EQ(EncodeNameRecord("ABCDEFGHIJKLMNOPQ"), Padded("ABCDEFGHIJKLMNOPQ"));
  EXPECT_EQ(EncodeNameRecord(""), std::string(30, ' '));
  EXPECT_EQ(EncodeNameRecord(std::string(31, 'B')), std::string(30, 'B'));
  EXPECT_EQ(TypedName(EncodeNameRecord("JAN DE VRIES")), "JAN DE VRIES");
}

struct RegisterCase {
  const char* name;
  std::string file;
  std::vector<std::string> names;
};

class RegisterTest : public ::testing::TestWithParam<RegisterCase> {};

TEST_P(RegisterTest, IsTheRunOfNamesFromTheFirstRecord) {
  EXPECT_EQ(RegisterNames(GetParam().file), GetParam().names);
}

std::string Records(int count) {
  std::string file;
  for (int k = 1; k <= count; ++k) file += Padded("PUPIL " + std::to_string(k));
  return file;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RegisterTest,
    ::testing::Values(
        RegisterCase{"NoFile", "", {}},
        RegisterCase{
            "ThreeNames", Padded("ANNA") + Padded("BERT") + Padded("COR"), {"ANNA", "BERT", "COR"}},
        // Deleting pupils leaves blank records at the end; a name after a blank is not read.
        RegisterCase{"BlankRecordEndsIt", Padded("ANNA") + Padded("") + Padded("COR"), {"ANNA"}},
        RegisterCase{"FirstRecordBlank", Padded("") + Padded("BERT"), {}},
        RegisterCase{"CutInTheLastName", Padded("ANNA") + "BE", {"ANNA", "BE"}},
        RegisterCase{"ThirtyFiveNames", Records(35),
                     [] {
                       std::vector<std::string> names;
                       for (int k = 1; k <= 34; ++k) names.push_back("PUPIL " + std::to_string(k));
                       return names;
                     }()}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(HandOffRecordCodec, HoldsThePupilNumberTextPaddedWithABlank) {
  EXPECT_EQ(EncodeHandOffRecord("7"), "7 ");
  EXPECT_EQ(EncodeHandOffRecord("12"), "12");
  EXPECT_EQ(DecodeHandOffRecord("7 "), "7");
  EXPECT_EQ(DecodeHandOffRecord("12"), "12");
  // A file of one byte reads the second as a zero byte.
  EXPECT_EQ(DecodeHandOffRecord(std::string("7\0", 2)), "7");
  // No hand-off written: a single zero byte, no pupil number text.
  EXPECT_EQ(DecodeHandOffRecord(std::string(2, '\0')), std::string(1, '\0'));
}

TEST(PupilNumberText, IsOneToThirtyFiveWithoutBlankOrLeadingZero) {
  for (const char* text : {"1", "9", "10", "34", "35"}) {
    EXPECT_TRUE(IsPupilNumberText(text)) << text;
  }
  for (const std::string& text :
       std::vector<std::string>{"", "0", "36", "99", "07", "1 ", " 1", "3a", "100", "-1", "../7",
                                std::string(1, '\0')}) {
    EXPECT_FALSE(IsPupilNumberText(text)) << text;
  }
}

}  // namespace
}  // namespace parade
