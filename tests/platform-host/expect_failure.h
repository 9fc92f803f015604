#pragma once

#include <gtest/gtest.h>

#include "shared/machine/failure.h"

namespace parade::testing {

// Expects the action to fail with the DOS failure number.
template <typename Action>
void ExpectFailure(int number, Action action) {
  try {
    action();
    ADD_FAILURE() << "no failure, expected " << number;
  } catch (const PlatformFailure& failure) {
    EXPECT_EQ(failure.number, number);
  }
}

}  // namespace parade::testing
