/*
 * Sleeps through nanosleep, which writes the time left back on a signal, so that kSleepOn resumes
 * rather than starts over.
 */
#include <time.h>

#include "shared/machine/host_calls.h"

namespace parade {

void SleepMicroseconds(std::int64_t microseconds, OnSignal on_signal) {
  timespec duration{static_cast<time_t>(microseconds / 1000000),
                    static_cast<long>(microseconds % 1000000) * 1000};
  while (nanosleep(&duration, &duration) != 0 && on_signal == OnSignal::kSleepOn) {
  }
}

}  // namespace parade
