#pragma once

#include <cstddef>
#include <cstdint>

namespace parade {

class Console;

// The time display operations took on an EGA PC of the time, so that animations without a
// delay of their own run at their intended speed. Under the virtual clock the cost moves the
// clock on; with fast pacing there is none.
class PacingMeter {
 public:
  explicit PacingMeter(Console& console) : console_(console) {}
  ~PacingMeter();
  // Charges one display operation that touched this many bytes of display memory.
  void Charge(std::size_t bytes);
  static std::int64_t CostMicroseconds(std::size_t bytes);
  // Waits until the display is done with what was charged.
  void Settle();

 private:
  Console& console_;
  // On the monotonic clock: when the display of the time would be done with what was charged
  // (0: nothing charged yet).
  std::int64_t busy_until_us_ = 0;
};

}  // namespace parade
