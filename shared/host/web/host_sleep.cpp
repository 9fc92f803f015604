#include <emscripten.h>

#include "shared/machine/host_calls.h"

namespace parade {

// The page's timers count whole milliseconds; a shorter sleep still lets the browser draw.
void SleepMicroseconds(std::int64_t microseconds, OnSignal) {
  emscripten_sleep(static_cast<unsigned>((microseconds + 500) / 1000));
}

}  // namespace parade
