/*
 * Checks the clock, the keyboard, the beeps and the random numbers of the platform against a
 * virtual time and a console that the test itself feeds.
 */
#include <gtest/gtest.h>

#include "tests/support/platform_fixture.h"

namespace parade {
namespace {

class ClockTest : public testing::PlatformTest {
 protected:
  ClockTest() : PlatformTest("2026-12-31 23:59:59") {}
};

TEST_F(ClockTest, TextsAndSecondsSinceMidnight) {
  EXPECT_EQ(platform_->DateText(), "12-31-2026");
  EXPECT_EQ(platform_->TimeText(), "23:59:59");
  // 23 * 3600 + 59 * 60 + 59 = 86399.
  EXPECT_DOUBLE_EQ(platform_->Timer(), 86399.0);
}

TEST_F(ClockTest, SleepMovesTheVirtualClockAcrossMidnight) {
  // Half a second past midnight, the date has moved into the next year, Timer has started again
  // from zero, and the time text drops the fraction.
  platform_->Sleep(1.5);
  EXPECT_EQ(platform_->DateText(), "01-01-2027");
  EXPECT_EQ(platform_->TimeText(), "00:00:00");
  EXPECT_NEAR(platform_->Timer(), 0.5, 1e-6);
}

class KeyboardTest : public testing::PlatformTest {};

TEST_F(KeyboardTest, KeysComeInOrderAsDosKeys) {
  console_->PushKey('a');
  console_->PushKey(kExtendedKey | 72);
  console_->PushKey('\r');
  EXPECT_EQ(platform_->Inkey(), "a");
  // An extended key comes as a zero byte and its code, here 72, which is 'H'. The length is given
  // because a C string would end at the zero.
  EXPECT_EQ(platform_->Inkey(), std::string("\0H", 2));
  EXPECT_EQ(platform_->Inkey(), "\r");
  EXPECT_EQ(platform_->Inkey(), "");
}

TEST_F(KeyboardTest, BeepsAreCounted) {
  platform_->Beep();
  platform_->Beep();
  EXPECT_EQ(console_->Beeps(), 2u);
}

TEST_F(KeyboardTest, RandomNumbersLieInTheUnitIntervalAndRepeatFromTheSameStart) {
  platform_->Randomize(36000.0);
  std::vector<double> first;
  for (int i = 0; i < 1000; ++i) {
    const double value = platform_->Rnd();
    ASSERT_GE(value, 0.0);
    ASSERT_LT(value, 1.0);
    first.push_back(value);
  }
  platform_->Randomize(36000.0);
  for (double value : first) EXPECT_EQ(platform_->Rnd(), value);
  platform_->Randomize(36001.0);
  EXPECT_NE(platform_->Rnd(), first[0]);
}

// The 24-bit generator x' = (x * 0x43FD43FD + 0xC39EC3) mod 2^24, started from 36000.0 (the
// bits 0x40E1940000000000 folded to 24), gives x / 2^24.
TEST_F(KeyboardTest, RandomNumbersFromAKnownStartAreThoseOfTheGenerator) {
  platform_->Randomize(36000.0);
  for (const std::uint32_t x : {0x9FA020u, 0x0D3E63u, 0x052F9Au, 0x8AF7F5u}) {
    // A 24-bit number divided by 2^24 is exact in a double, so no tolerance is needed.
    EXPECT_EQ(platform_->Rnd(), x / 16777216.0);
  }
}

}  // namespace
}  // namespace parade
