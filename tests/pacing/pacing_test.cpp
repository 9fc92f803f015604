// The cost of display operations: it moves a virtual clock on, and with fast pacing there is
// none. (Real waiting is measured in bench/pacing.)
#include "shared/platform/pacing.h"

#include <gtest/gtest.h>

#include "shared/platform/console.h"

namespace parade {
namespace {

TEST(PacingTest, CostIsAFixedPartAndAPartPerByte) {
  const std::int64_t fixed = PacingMeter::CostMicroseconds(0);
  EXPECT_GT(fixed, 0);
  EXPECT_GT(PacingMeter::CostMicroseconds(2000), PacingMeter::CostMicroseconds(1000));
  EXPECT_EQ(PacingMeter::CostMicroseconds(2000) - PacingMeter::CostMicroseconds(1000),
            PacingMeter::CostMicroseconds(1000) - fixed);
}

struct PacingCase {
  const char* name;
  bool fast;
  bool virtual_clock_moves;
};

class PacingModeTest : public ::testing::TestWithParam<PacingCase> {};

TEST_P(PacingModeTest, VirtualClockMovesByTheCostUnlessFast) {
  ConsoleOptions options;
  options.virtual_clock = true;
  options.start_time_us = 1'000'000;
  options.fast_pacing = GetParam().fast;
  auto console = Console::CreateInProcess(options);
  {
    PacingMeter meter(*console);
    meter.Charge(3168);
    meter.Charge(0);
    meter.Settle();
  }
  const std::int64_t expected =
      GetParam().virtual_clock_moves
          ? PacingMeter::CostMicroseconds(3168) + PacingMeter::CostMicroseconds(0)
          : 0;
  EXPECT_EQ(console->NowMicroseconds() - options.start_time_us, expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, PacingModeTest,
                         ::testing::Values(PacingCase{"period", false, true},
                                           PacingCase{"fast", true, false}),
                         [](const auto& pacing_case) {
                           return std::string(pacing_case.param.name);
                         });

}  // namespace
}  // namespace parade
