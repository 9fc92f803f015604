#pragma once

#include <cstdint>

namespace parade {

// Whether a signal (the window closing) may end a sleep early.
enum class OnSignal { kSleepOn, kWake };

// Lets time pass on the host. In the browser the page goes on with its work meanwhile.
void SleepMicroseconds(std::int64_t microseconds, OnSignal on_signal);

}  // namespace parade
