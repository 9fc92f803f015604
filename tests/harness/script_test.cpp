// Script lines: what each step becomes, and the lines that are refused before a run.
#include "tools/parade-play/script.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

#include "shared/machine/console.h"

namespace parade {
namespace {

// Parses a script held in memory. With virtual_clock false, "advance" steps are refused, as there
// is no clock for them to move.
std::vector<ScriptStep> Parse(const std::string& text, bool virtual_clock = true) {
  std::istringstream script(text);
  return ParseScript(script, virtual_clock);
}

struct KeyCase {
  const char* name;
  std::uint16_t key;
};

void PrintTo(const KeyCase& value, std::ostream* out) {
  *out << value.name;
}

class KeyNameTest : public ::testing::TestWithParam<KeyCase> {};

// If the step were of another kind, std::get would throw and the test would fail, so this checks
// the kind of step as well as its key.
TEST_P(KeyNameTest, NamesTheKey) {
  const std::vector<ScriptStep> steps = Parse(std::string("key ") + GetParam().name + "\n");
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(std::get<KeyStep>(steps[0].action).key, GetParam().key);
}

// Keys without a character are kExtendedKey plus a scan code: "up" is 72, which harness-echo logs
// as "0 72". Letters keep their case, so "Z" is not "z".
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyNameTest,
    ::testing::Values(KeyCase{"a", 'a'}, KeyCase{"Z", 'Z'}, KeyCase{"7", '7'}, KeyCase{"#", '#'},
                      KeyCase{"~", '~'}, KeyCase{"space", ' '}, KeyCase{"enter", 13},
                      KeyCase{"backspace", 8}, KeyCase{"esc", 27}, KeyCase{"f1", kExtendedKey + 59},
                      KeyCase{"up", kExtendedKey + 72}, KeyCase{"down", kExtendedKey + 80},
                      KeyCase{"left", kExtendedKey + 75}, KeyCase{"right", kExtendedKey + 77}));

// One blank separates "text" from its characters, and everything after it up to the line end
// counts: "a", blank, "b", blank make four steps. The place shows the line without its last blank
// but still counts it, hence "4 of 4".
TEST(ScriptTest, TextIsOneKeyStepPerCharacterBlanksIncluded) {
  const std::vector<ScriptStep> steps = Parse("text a b \n");
  ASSERT_EQ(steps.size(), 4u);
  const std::string expected = "a b ";
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(std::get<KeyStep>(steps[i].action).key, expected[i]);
    EXPECT_EQ(steps[i].line, 1);
  }
  EXPECT_EQ(steps[3].place, "line 1: text a b (character 4 of 4)");
}

TEST(ScriptTest, ReadsEveryKindOfStepAndSkipsCommentsAndBlankLines) {
  const std::vector<ScriptStep> steps = Parse(
      "# start\n"
      "\n"
      "  key enter  \r\n"
      "shot out/menu screen.png\n"
      "page 0 hidden.png\n"
      "   # indented comment\n"
      "advance 1.25\n");
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[0].place, "line 3: key enter");
  EXPECT_EQ(std::get<ShotStep>(steps[1].action).file, "out/menu screen.png");
  EXPECT_EQ(std::get<PageStep>(steps[2].action).page, 0);
  EXPECT_EQ(std::get<PageStep>(steps[2].action).file, "hidden.png");
  EXPECT_EQ(std::get<AdvanceStep>(steps[3].action).microseconds, 1250000);
  EXPECT_EQ(steps[3].line, 7);
}

TEST(ScriptTest, IdleIsOneIdleStepPerWaitPoint) {
  const std::vector<ScriptStep> steps = Parse("key a\nidle 3\nkey b\n");
  ASSERT_EQ(steps.size(), 5u);
  for (std::size_t i = 1; i <= 3; ++i)
    EXPECT_TRUE(std::holds_alternative<IdleStep>(steps[i].action));
  EXPECT_EQ(steps[2].place, "line 2: idle 3 (wait point 2 of 3)");
  EXPECT_EQ(std::get<KeyStep>(steps[4].action).key, 'b');
}

struct BadLineCase {
  const char* name;
  std::string script;
  bool virtual_clock;
  const char* message;  // the start of the error
};

// Names the case in failure messages, so that a script with odd bytes is not dumped there.
void PrintTo(const BadLineCase& value, std::ostream* out) {
  *out << value.name;
}

class BadLineTest : public ::testing::TestWithParam<BadLineCase> {};

// The exception is caught by hand because its text is checked too. Another type of exception is
// not caught here and fails the test.
TEST_P(BadLineTest, IsRefusedWithItsLineNumber) {
  const BadLineCase& bad = GetParam();
  try {
    Parse(bad.script, bad.virtual_clock);
    FAIL() << "accepted: " << bad.script;
  } catch (const ScriptError& error) {
    // rfind with position 0 matches only at the very start, so the message must begin with the
    // expected text, line number included; what follows is free.
    EXPECT_EQ(std::string(error.what()).rfind(bad.message, 0), 0u) << error.what();
  }
}

// Several cases lie close to lines that are accepted. "key Enter" fails because key names are in
// small letters. "text " with nothing but its separating blank has no character to type. The
// "\xc3\xa9" in the text case is one letter of two bytes, and the first of them is character 4.
// Only AdvanceWithoutVirtualClock passes false, so there the missing clock is the reason and not
// the number.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadLineTest,
    ::testing::Values(
        BadLineCase{"UnknownStep", "key a\nkye b\n", true, "line 2: unknown step \"kye\""},
        BadLineCase{"KeyWithoutKey", "key\n", true, "line 1: \"key \": K is"},
        BadLineCase{"TwoCharacters", "# x\nkey ab\n", true, "line 2: \"key ab\""},
        BadLineCase{"KeyNameInCapitals", "key Enter\n", true, "line 1: \"key Enter\""},
        BadLineCase{"NonAsciiKey", "key \xc3\xa9\n", true, "line 1: \"key"},
        BadLineCase{"EmptyText", "text\n", true, "line 1: \"text\" needs"},
        BadLineCase{"TextOfOneBlankOnly", "text \n", true, "line 1: \"text\" needs"},
        BadLineCase{"NonAsciiText", "text caf\xc3\xa9\n", true,
                    "line 1: \"text\" takes printable ASCII characters only (character 4"},
        BadLineCase{"ShotWithoutFile", "shot\n", true, "line 1: a file name is missing"},
        BadLineCase{"PageTwo", "page 2 x.png\n", true, "line 1: \"page N FILE.png\""},
        BadLineCase{"PageWithoutFile", "page 1\n", true, "line 1: a file name is missing"},
        BadLineCase{"AdvanceWithoutVirtualClock", "advance 5\n", false,
                    "line 1: \"advance\" moves the virtual clock"},
        BadLineCase{"AdvanceBackwards", "advance -1\n", true, "line 1: \"advance SECONDS\""},
        BadLineCase{"AdvanceWithUnit", "advance 5s\n", true, "line 1: \"advance SECONDS\""},
        BadLineCase{"AdvanceWithoutNumber", "advance\n", true, "line 1: \"advance SECONDS\""},
        BadLineCase{"IdleWithoutNumber", "idle\n", true, "line 1: \"idle N\""},
        BadLineCase{"IdleZero", "key a\nidle 0\n", true, "line 2: \"idle N\""},
        BadLineCase{"IdleNegative", "idle -2\n", true, "line 1: \"idle N\""},
        BadLineCase{"IdleTooMany", "idle 100001\n", true, "line 1: \"idle N\""},
        BadLineCase{"IdleFraction", "idle 1.5\n", true, "line 1: \"idle N\""}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
}  // namespace parade
