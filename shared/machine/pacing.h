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
  // Waits off the cost charged but not yet waited for.
  void Settle();

 private:
  Console& console_;
  std::int64_t debt_us_ = 0;
};

}  // namespace parade
