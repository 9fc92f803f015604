#pragma once

#include <memory>

#include "shared/machine/platform.h"
#include "tests/support/platform_fixture.h"

namespace parade::testing {

// The random draws a program makes after starting its generator from the clock, predicted
// with the platform's own generator.
class PredictedDraws {
 public:
  // At 10:00:00, the harness's default start, which a fast-paced start does not move on.
  explicit PredictedDraws(double seconds_since_midnight = 36000.0);
  double Rnd() { return platform_->Rnd(); }
  // A whole number 1..n, each equally likely: INT(RND * n) + 1.
  int Draw(int n) { return static_cast<int>(Rnd() * n) + 1; }

 private:
  TemporaryRoot root_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Platform> platform_;
};

}  // namespace parade::testing
