/*
 * Pins how ReadNumber turns a word into 16 bits: it skips leading spaces and tabs, takes a sign
 * directly before the digits, stops at the first other character and gives 0 without digits.
 */
#include <gtest/gtest.h>

#include "loader/loader_arguments.h"

namespace parade {
namespace {

struct NumberCase {
  const char* text;
  std::uint16_t value;
};

class NumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTest, ReadsAsTheLoaderDoes) {
  EXPECT_EQ(ReadNumber(GetParam().text), GetParam().value);
}

// Values wrap modulo 65536: -8 gives 65528 and 65537 gives 1. A newline is not skipped.
INSTANTIATE_TEST_SUITE_P(Numbers, NumberTest,
                         ::testing::Values(NumberCase{"639", 639}, NumberCase{" \t 12", 12},
                                           NumberCase{"+7", 7}, NumberCase{"12abc", 12},
                                           NumberCase{"abc", 0}, NumberCase{"", 0},
                                           NumberCase{"- 5", 0}, NumberCase{"\n5", 0},
                                           NumberCase{"-1", 65535}, NumberCase{"-8", 65528},
                                           NumberCase{"65537", 1}, NumberCase{"0x10", 0}));

}  // namespace
}  // namespace parade
