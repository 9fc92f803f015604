#include <emscripten.h>

#include "shared/machine/host_calls.h"

namespace parade {

namespace {
// clang-format off
// Sleeps until the deadline on the page's monotonic clock. The browser wakes a timer no sooner
// than 4 ms after it was set from within another (and often later), so a timer covers only what
// lies beyond that; the rest passes in turns of the event loop (a message the page sends
// itself), between which the browser draws and takes keys, until the deadline has come.
EM_ASYNC_JS(void, SleepUntil, (double deadline), {
  var channel = Module["paradeTurns"] || (Module["paradeTurns"] = new MessageChannel());
  await new Promise(function(resolve) {
    function turn() {
      if (performance.now() >= deadline) {
        channel.port1.onmessage = null;
        resolve();
        return;
      }
      channel.port1.onmessage = turn;
      channel.port2.postMessage(0);
    }
    var coarse = deadline - performance.now() - 4;
    if (coarse > 0) {
      setTimeout(turn, coarse);
    } else {
      turn();
    }
  });
});
// clang-format on
}  // namespace

void SleepMicroseconds(std::int64_t microseconds, OnSignal) {
  SleepUntil(emscripten_get_now() + static_cast<double>(microseconds) / 1000.0);
}

}  // namespace parade
