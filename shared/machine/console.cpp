/*
 * Keeps the state of one machine (keys, attached programs, clock and screen) in a single
 * ConsoleState, which the methods reach through state_. A pushed key, a passed wait point and a
 * change of programs are written under the Lock, and NotifyAll follows once it is released, so
 * that a waiter can look again. Counters and the screen's fields are read without the lock.
 */
#include "shared/machine/console.h"

#include <time.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "shared/machine/console_state.h"

namespace parade {

namespace {
std::int64_t RealMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return std::int64_t{now.tv_sec} * 1000000 + now.tv_nsec / 1000;
}
}  // namespace

Console::Console(ConsoleState* state, int descriptor, bool owner)
    : state_(state), descriptor_(descriptor), owner_(owner) {}

void Console::Initialise(ConsoleState& state, const ConsoleOptions& options, bool shared) {
  // Zeroing must come first, as it would wipe the lock and the settings made below. It also gives
  // fields not named here, such as the ends of the key ring and the program count, their start at
  // zero.
  std::memset(static_cast<void*>(&state), 0, sizeof state);
  state.magic = kMagic;
  state.layout_size = sizeof(ConsoleState);
  InitialiseLock(state, shared);

  state.video_mode = kTextMode;
  state.text_attribute = 0x07;
  for (auto& row : state.text) {
    for (auto& cell : row) cell = {' ', 0x07};
  }
  std::memcpy(state.palette, kDefaultPalette, sizeof state.palette);
  state.virtual_clock = options.virtual_clock ? 1 : 0;
  state.virtual_time_us = options.start_time_us;
  state.fast_pacing = options.fast_pacing ? 1 : 0;
  state.scripted = options.scripted ? 1 : 0;
  state.read_aloud = options.read_aloud ? 1 : 0;
}

std::unique_ptr<Console> Console::CreateInProcess(const ConsoleOptions& options) {
  // Raw storage from operator new, so the state ends with an explicit destructor call and
  // ::operator delete, not a delete expression.
  auto* state = new (::operator new(sizeof(ConsoleState))) ConsoleState;
  Initialise(*state, options, false);
  return std::unique_ptr<Console>(new Console(state, -1, true));
}

std::uint64_t Console::WaitPoints() const {
  return state_->wait_points.load();
}

std::uint64_t Console::AwaitWaitPoint(std::uint64_t handled, std::chrono::milliseconds timeout) {
  Lock lock(*this);
  // Comparing under the lock before waiting lets a wait point already reached return at once.
  // There is one wait at most, so after a timeout or another notification the count may still
  // equal handled; the caller must compare.
  if (state_->wait_points.load() == handled) Wait(lock, timeout);
  return state_->wait_points.load();
}

std::uint32_t Console::Changes() const {
  return state_->changes.load();
}

void Console::PushKey(std::uint16_t key) {
  {
    Lock lock(*this);
    auto& state = *state_;
    // Head and tail keep counting and only the index is reduced to the ring. Their difference is
    // the number of keys waiting; when the ring is full the new key is dropped and the old ones
    // stay.
    if (state.key_tail - state.key_head < kKeyRingSize) {
      state.keys[state.key_tail % kKeyRingSize] = key;
      ++state.key_tail;
    }
  }
  NotifyAll();
}

void Console::PassWaitPoint() {
  {
    Lock lock(*this);
    state_->passed_wait_points = state_->wait_points.load();
  }
  NotifyAll();
}

bool Console::KeysWaiting() {
  Lock lock(*this);
  return state_->key_tail != state_->key_head;
}

void Console::DropKeys() {
  Lock lock(*this);
  state_->key_head = state_->key_tail;
}

std::optional<std::string> Console::OfferedKeys() {
  Lock lock(*this);
  // Nothing means that the offered keys are not known; an empty string is a known but empty set.
  if (!state_->offered_known) return std::nullopt;
  return std::string(state_->offered_keys, state_->offered_key_count);
}

void Console::RegisterProgram(int process_id, std::string_view name) {
  {
    Lock lock(*this);
    auto& state = *state_;
    // A program just started has not said yet which keys it reads.
    state.offered_known = 0;
    if (state.program_count < kMaxPrograms) {
      ProgramEntry& entry = state.programs[state.program_count++];
      entry.pid = process_id;
      std::memset(entry.name, 0, sizeof entry.name);
      // Copies at most one byte less than the field holds, so a zero from the line above always
      // ends the name.
      std::memcpy(entry.name, name.data(), std::min(name.size(), sizeof entry.name - 1));
    }
  }
  NotifyAll();
  NoteChange();
}

void Console::UnregisterProgram(int process_id) {
  {
    Lock lock(*this);
    auto& state = *state_;
    // The newest entry: a program run in place shares its caller's process.
    for (int i = state.program_count - 1; i >= 0; --i) {
      if (state.programs[i].pid != process_id) continue;
      // Closes the gap but keeps the order of registration, on which the search from the end
      // relies.
      for (int j = i + 1; j < state.program_count; ++j) state.programs[j - 1] = state.programs[j];
      --state.program_count;
      break;
    }
  }
  NotifyAll();
  NoteChange();
}

std::vector<AttachedProgram> Console::Programs() {
  Lock lock(*this);
  std::vector<AttachedProgram> programs;
  for (int i = 0; i < state_->program_count; ++i) {
    const ProgramEntry& entry = state_->programs[i];
    programs.push_back(
        {entry.pid, std::string(entry.name, strnlen(entry.name, sizeof entry.name))});
  }
  return programs;
}

void Console::Close() {
  state_->closing = 1;
  NotifyAll();
  NoteChange();
}

bool Console::Closing() const {
  return state_->closing != 0;
}

void Console::SetSessionPlace(int place) {
  state_->session_place = static_cast<std::uint16_t>(place);
}

int Console::SessionPlace() const {
  return state_->session_place.load();
}

std::int64_t Console::NowMicroseconds() const {
  if (state_->virtual_clock) return state_->virtual_time_us.load();
  return RealMicroseconds();
}

void Console::AdvanceVirtualClock(std::int64_t microseconds) {
  state_->virtual_time_us.fetch_add(microseconds);
}

ShownScreen Console::Shown() const {
  ShownScreen shown{};
  shown.video_mode = state_->video_mode;
  shown.shown_page = state_->shown_page;
  shown.border_colour = state_->border_colour;
  std::memcpy(shown.palette, state_->palette, sizeof shown.palette);
  return shown;
}

std::uint8_t Console::VideoMode() const {
  return state_->video_mode;
}

int Console::ShownPage() const {
  return state_->shown_page;
}

std::span<const std::uint8_t> Console::Plane(int plane) const {
  // The mask keeps the index within 0 to 3, so 5 gives plane 1. The span views the live memory,
  // not a copy.
  return {state_->planes[plane & 3], static_cast<std::size_t>(kPlaneBytes)};
}

TextCell Console::TextAt(int row, int column) const {
  return state_->text[row][column];
}

std::uint64_t Console::DisplayChanges() const {
  return state_->display_changes.load();
}

std::uint64_t Console::Beeps() const {
  return state_->beeps.load();
}

}  // namespace parade
