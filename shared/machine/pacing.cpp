#include "shared/machine/pacing.h"

#include <time.h>

#include <algorithm>

#include "shared/machine/console_state.h"
#include "shared/machine/host_calls.h"

namespace parade {

namespace {

// The model of a compiled BASIC program on an EGA card of the time: every display operation
// pays a fixed cost for the runtime's call and the card's register set-up, and then a cost
// for every plane byte it reads or writes through the 8-bit bus with its wait states.
//
// Chosen so that the animations without a delay of their own keep their intended speed
// (bench/pacing measures them):
//   a picture of 470x286 copied to the visible page in two bands   about 0.6 s
//   the rolling-up screen of the slide show (178 pastes of 439x11) about 2.0 s
//   the growing sign of the test (11 copies of up to 97x72)        about 0.23 s
//   the jackpot's reels (copies of 85x72)                          about 34 reel images a second
// The fixed part is small, so that a line of picture-font text (two small operations a
// character) appears in well under a tenth of a second, as it did.
constexpr std::int64_t kOperationCostMicroseconds = 500;
constexpr std::int64_t kByteCostNanoseconds = 4500;

// Real waiting is done in slices no shorter than this: the host's sleep is not finer than a
// fraction of a millisecond, and a program that draws many small things in a row should wait
// once for all of them.
constexpr std::int64_t kSleepThresholdMicroseconds = 2000;
// The costs run on the monotonic clock, so that a sleep that ended late and the program's own
// work between the operations are paid back by the next operations; but never more than this,
// so that a long pause of the host (a child program starting) does not make the next animation
// race.
constexpr std::int64_t kMaximumCreditMicroseconds = 2000;

std::int64_t MonotonicMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1000000 + now.tv_nsec / 1000;
}

}  // namespace

PacingMeter::~PacingMeter() {
  Settle();
}

std::int64_t PacingMeter::CostMicroseconds(std::size_t bytes) {
  return kOperationCostMicroseconds +
         static_cast<std::int64_t>(bytes) * kByteCostNanoseconds / 1000;
}

void PacingMeter::Charge(std::size_t bytes) {
  const ConsoleState& state = console_.state();
  if (state.fast_pacing) return;
  const std::int64_t cost = CostMicroseconds(bytes);
  if (state.virtual_clock) {
    console_.AdvanceVirtualClock(cost);
    return;
  }
  const std::int64_t now = MonotonicMicroseconds();
  busy_until_us_ = std::max(busy_until_us_, now - kMaximumCreditMicroseconds) + cost;
  if (busy_until_us_ - now >= kSleepThresholdMicroseconds) Settle();
}

void PacingMeter::Settle() {
  if (busy_until_us_ == 0) return;
  if (console_.Closing()) {
    busy_until_us_ = 0;
    return;
  }
  // A signal (the window closing) ends the wait early; the program is ending anyway.
  const std::int64_t left = busy_until_us_ - MonotonicMicroseconds();
  if (left > 0) SleepMicroseconds(left, OnSignal::kWake);
}

}  // namespace parade
