// The console of the browser: one page runs every program in place, so the console lies in
// the module's ordinary memory and is never shared. A wait hands the page back to the browser
// (Asyncify) until something changes, so keys, drawing and sound go on meanwhile.
#include <emscripten.h>

#include <algorithm>
#include <new>
#include <stdexcept>

#include "shared/machine/console.h"
#include "shared/machine/console_state.h"

namespace parade {

namespace {
// Changes announced on the console so far: a key pushed by the page, a wait point passed.
std::uint64_t notifications = 0;
// How long the program sleeps between looks; the browser does not wake a timer sooner.
constexpr double kLookMilliseconds = 4;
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
  const double deadline = emscripten_get_now() + static_cast<double>(timeout.count());
  while (notifications == seen) {
    const double left = deadline - emscripten_get_now();
    if (left <= 0) return false;
    emscripten_sleep(static_cast<unsigned>(std::min(left, kLookMilliseconds)) + 1);
  }
  return true;
}

void Console::NotifyAll() {
  ++notifications;
}

void Console::NoteChange() {
  state_->changes.fetch_add(1);
}

// A page has no signals; closing the tab ends everything with it.
void Console::CloseOnSignals() {}

}  // namespace parade
