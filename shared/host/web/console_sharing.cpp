// The console of the browser: one page runs every program in place, so the console lies in
// the module's ordinary memory and is never shared. A wait hands the page back to the browser
// (Asyncify) until something is announced on the console, so keys, drawing and sound go on
// meanwhile.
#include <emscripten.h>

#include <new>
#include <stdexcept>

#include "shared/machine/console.h"
#include "shared/machine/console_state.h"

namespace parade {

namespace {
// Changes announced on the console so far: a key pushed by the page, a wait point passed.
std::uint64_t notifications = 0;

// clang-format off
// Hands the page back to the browser until the console is notified (WakeWaiter) or the time is
// up; a negative time has no limit. A key wakes the program at once, so that it draws its
// answer before the browser's next frame.
EM_ASYNC_JS(void, SleepUntilNotified, (double milliseconds), {
  await new Promise(function(resolve) {
    var timer = milliseconds >= 0 ? setTimeout(wake, milliseconds) : null;
    function wake() {
      if (timer !== null) clearTimeout(timer);
      Module["paradeWake"] = null;
      resolve();
    }
    Module["paradeWake"] = wake;
  });
});

EM_JS(void, WakeWaiter, (), {
  if (Module["paradeWake"]) Module["paradeWake"]();
});
// clang-format on
}  // namespace

void Console::InitialiseLock(ConsoleState&, bool) {}

Console::~Console() {
  state_->~ConsoleState();
  ::operator delete(state_);
}

std::unique_ptr<Console> Console::CreateShared(const ConsoleOptions&) {
  throw std::runtime_error("the browser has no console shared between processes");
}

std::unique_ptr<Console> Console::AttachFromEnvironment() {
  return nullptr;
}

void Console::Export() const {}

// The page runs one program at a time and its events only while that program waits.
Console::Lock::Lock(Console& console) : console_(console) {}

Console::Lock::~Lock() {
  (void)console_;
}

bool Console::Wait(Lock&, std::chrono::milliseconds timeout) {
  const std::uint64_t seen = notifications;
  SleepUntilNotified(static_cast<double>(timeout.count()));
  return notifications != seen;
}

void Console::Wait(Lock&) {
  SleepUntilNotified(-1);
}

void Console::NotifyAll() {
  ++notifications;
  WakeWaiter();
}

void Console::NoteChange() {
  state_->changes.fetch_add(1);
}

// A page has no signals; closing the tab ends everything with it.
void Console::CloseOnSignals() {}

}  // namespace parade
