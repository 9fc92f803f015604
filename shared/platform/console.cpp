/*
 * Keeps the state of one emulated PC in a single block of memory, either a memory object that
 * several processes map or a private allocation. One process creates and exports the block, and
 * the programs it starts attach through the environment. The key ring, program table and waits are
 * guarded by a robust mutex with a condition variable. Display changes are announced separately,
 * through a futex counter that needs no lock. Closing sets a shared mark first and sends signals
 * only to programs still there after the grace time.
 */
#include "shared/platform/console.h"

#include <fcntl.h>
#include <linux/futex.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "shared/platform/console_state.h"

namespace parade {

namespace {
constexpr std::uint32_t kConsoleMagic = 0x50524144;  // "DARP"

std::int64_t RealMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return std::int64_t{now.tv_sec} * 1000000 + now.tv_nsec / 1000;
}

// A read fault on shared memory maps the pages around it too (16 by default), where the
// first write to each page of display memory would fault on its own: one read per page maps
// them all for a few faults.
void MapAhead(const void* memory, std::size_t bytes) {
  // The volatile reads cannot be optimised away although their values are discarded.
  const auto* pages = static_cast<const volatile std::uint8_t*>(memory);
  const auto page_bytes = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  for (std::size_t offset = 0; offset < bytes; offset += page_bytes) (void)pages[offset];
}

// The closing mark of the console whose programs a signal ends.
std::atomic<std::uint8_t>* closed_by_signals = nullptr;

// Runs in signal context, so it does no more than one atomic store. The mark lies in the console's
// state, so with a shared console the other attached programs see it too.
void CloseOnSignal(int) {
  if (closed_by_signals != nullptr) closed_by_signals->store(1);
}

// The clock must be the one Initialise gives the condition variable, or the deadline would mean
// nothing to it. The carry keeps tv_nsec below one second: 1500 ms from a tv_nsec of 700000000
// sums to 1200000000, so tv_sec grows by 1 + 1 and tv_nsec becomes 200000000.
timespec DeadlineAfter(std::chrono::milliseconds timeout) {
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  const long long nanoseconds = deadline.tv_nsec + (timeout.count() % 1000) * 1000000LL;
  deadline.tv_sec += static_cast<time_t>(timeout.count() / 1000 + nanoseconds / 1000000000LL);
  deadline.tv_nsec = static_cast<long>(nanoseconds % 1000000000LL);
  return deadline;
}
}  // namespace

Console::Console(ConsoleState* state, int descriptor, bool owner)
    : state_(state), descriptor_(descriptor), owner_(owner) {}

Console::~Console() {
  // Must come before the memory goes, or a later signal would make the handler write through a
  // dangling pointer.
  if (closed_by_signals == &state_->closing) closed_by_signals = nullptr;
  if (descriptor_ >= 0) {
    // Only this process's mapping ends here. The mutex and condition are left intact because other
    // programs may still be using them.
    munmap(state_, sizeof(ConsoleState));
    close(descriptor_);
    if (exported_descriptor_ >= 0) close(exported_descriptor_);
  } else {
    if (owner_) {
      pthread_cond_destroy(&state_->changed);
      pthread_mutex_destroy(&state_->mutex);
    }
    state_->~ConsoleState();
    ::operator delete(state_);
  }
}

void Console::Initialise(ConsoleState& state, const ConsoleOptions& options, bool shared) {
  // Whatever is not set below starts at zero, which gives an empty key ring (head equals tail) and
  // an empty program table.
  std::memset(static_cast<void*>(&state), 0, sizeof state);
  state.magic = kConsoleMagic;
  state.layout_size = sizeof(ConsoleState);

  pthread_mutexattr_t mutex_attributes;
  pthread_mutexattr_init(&mutex_attributes);
  // Robust, so that the death of a holder is reported to the next locker as EOWNERDEAD instead of
  // blocking it forever.
  pthread_mutexattr_setrobust(&mutex_attributes, PTHREAD_MUTEX_ROBUST);
  if (shared) pthread_mutexattr_setpshared(&mutex_attributes, PTHREAD_PROCESS_SHARED);
  pthread_mutex_init(&state.mutex, &mutex_attributes);
  pthread_mutexattr_destroy(&mutex_attributes);

  pthread_condattr_t condition_attributes;
  pthread_condattr_init(&condition_attributes);
  pthread_condattr_setclock(&condition_attributes, CLOCK_MONOTONIC);
  if (shared) pthread_condattr_setpshared(&condition_attributes, PTHREAD_PROCESS_SHARED);
  pthread_cond_init(&state.changed, &condition_attributes);
  pthread_condattr_destroy(&condition_attributes);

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
}

std::unique_ptr<Console> Console::CreateShared(const ConsoleOptions& options) {
  const int descriptor = memfd_create("parade-console", 0);
  if (descriptor < 0) throw std::runtime_error("cannot create the console memory");
  // A new memory object has size zero, and touching a mapping beyond its end would raise SIGBUS.
  if (ftruncate(descriptor, sizeof(ConsoleState)) != 0) {
    close(descriptor);
    throw std::runtime_error("cannot size the console memory");
  }
  void* memory =
      mmap(nullptr, sizeof(ConsoleState), PROT_READ | PROT_WRITE, MAP_SHARED, descriptor, 0);
  if (memory == MAP_FAILED) {
    close(descriptor);
    throw std::runtime_error("cannot map the console memory");
  }
  auto* state = static_cast<ConsoleState*>(memory);
  Initialise(*state, options, true);
  return std::unique_ptr<Console>(new Console(state, descriptor, true));
}

std::unique_ptr<Console> Console::AttachFromEnvironment() {
  const char* value = std::getenv(kConsoleVariable);
  if (value == nullptr || *value == '\0') return nullptr;
  char* end = nullptr;
  const long descriptor = std::strtol(value, &end, 10);
  // The whole value must be a number: for "7x" the parse stops at the x and the attach is refused.
  if (*end != '\0' || descriptor < 0) return nullptr;
  // A descriptor of our own keeps the console alive however the inherited one is used.
  const int own = fcntl(static_cast<int>(descriptor), F_DUPFD_CLOEXEC, 3);
  if (own < 0) return nullptr;
  void* memory = mmap(nullptr, sizeof(ConsoleState), PROT_READ | PROT_WRITE, MAP_SHARED, own, 0);
  if (memory == MAP_FAILED) {
    close(own);
    return nullptr;
  }
  auto* state = static_cast<ConsoleState*>(memory);
  // Refuses memory that is not a console, or one from a program whose ConsoleState has another
  // size, since its fields would lie elsewhere.
  if (state->magic != kConsoleMagic || state->layout_size != sizeof(ConsoleState)) {
    munmap(memory, sizeof(ConsoleState));
    close(own);
    return nullptr;
  }
  MapAhead(memory, sizeof(ConsoleState));
  return std::unique_ptr<Console>(new Console(state, own, false));
}

std::unique_ptr<Console> Console::CreateInProcess(const ConsoleOptions& options) {
  auto* state = new (::operator new(sizeof(ConsoleState))) ConsoleState;
  Initialise(*state, options, false);
  return std::unique_ptr<Console>(new Console(state, -1, true));
}

// The duplicate is made once and its number reused by later calls. An in-process console has
// nothing to export and leaves the environment as it is.
void Console::Export() const {
  if (descriptor_ < 0) return;
  // The exported descriptor must survive exec; our own stays close-on-exec.
  if (exported_descriptor_ < 0) exported_descriptor_ = fcntl(descriptor_, F_DUPFD, 3);
  setenv(kConsoleVariable, std::to_string(exported_descriptor_).c_str(), 1);
}

Console::Lock::Lock(Console& console) : console_(console) {
  // EOWNERDEAD still means the lock was obtained. Unlocking without marking the mutex consistent
  // would make it unusable for everyone.
  if (pthread_mutex_lock(&console.state_->mutex) == EOWNERDEAD) {
    // A program died holding the lock (the window was closed): the state it guards is
    // counters and the key ring, consistent after every single store.
    pthread_mutex_consistent(&console.state_->mutex);
  }
}

Console::Lock::~Lock() {
  pthread_mutex_unlock(&console_.state_->mutex);
}

// The mutex is released during the sleep and held again on return. True means only that the wait
// ended before the deadline, perhaps spuriously or for another event, so callers must check their
// own condition again.
bool Console::Wait(Lock& lock, std::chrono::milliseconds timeout) {
  (void)lock;
  const timespec deadline = DeadlineAfter(timeout);
  const int result = pthread_cond_timedwait(&state_->changed, &state_->mutex, &deadline);
  if (result == EOWNERDEAD) pthread_mutex_consistent(&state_->mutex);
  return result != ETIMEDOUT;
}

void Console::NotifyAll() {
  pthread_cond_broadcast(&state_->changed);
}

std::uint64_t Console::WaitPoints() const {
  return state_->wait_points.load();
}

// Sleeps at most once, and any broadcast, such as a pushed key, can end that sleep. The result may
// therefore still equal `handled`, and the caller has to compare.
std::uint64_t Console::AwaitWaitPoint(std::uint64_t handled, std::chrono::milliseconds timeout) {
  Lock lock(*this);
  if (state_->wait_points.load() == handled) Wait(lock, timeout);
  return state_->wait_points.load();
}

// The change count is a futex word in the console's memory, shared between processes.
void Console::NoteChange() {
  auto& state = *state_;
  // The count goes up before the sleepers are read, while AwaitChange registers as a sleeper
  // before it reads the count. With either order reversed, a writer could skip the wake-up just as
  // a reader falls asleep.
  state.changes.fetch_add(1);
  // Only a sleeper costs the writer a system call.
  if (state.change_sleepers.load() != 0) {
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&state.changes), FUTEX_WAKE, INT32_MAX,
            nullptr, nullptr, 0);
  }
}

std::uint32_t Console::Changes() const {
  return state_->changes.load();
}

std::uint32_t Console::AwaitChange(std::uint32_t seen) {
  auto& state = *state_;
  state.change_sleepers.fetch_add(1);
  // The kernel sleeps only while the word still holds `seen`, so no change is missed between
  // the look and the sleep.
  while (state.changes.load() == seen) {
    // Not the private futex variant, because writer and sleeper may be in different processes. A
    // signal or stray wake-up just leads back to the loop's test.
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&state.changes), FUTEX_WAIT, seen, nullptr,
            nullptr, 0);
  }
  state.change_sleepers.fetch_sub(1);
  return state.changes.load();
}

void Console::PushKey(std::uint16_t key) {
  {
    Lock lock(*this);
    auto& state = *state_;
    // Head and tail run on without being reduced, so their difference is the number of keys
    // waiting, even after the 32-bit counters wrap. With head 10 and tail 265 the key goes to slot
    // 9; at tail 266 the difference is 256 and the ring is full.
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
    // Passes only what has been counted so far: at a count of 5, wait points up to 5 are let go
    // and the sixth holds again.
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

void Console::RegisterProgram(int process_id, std::string_view name) {
  {
    Lock lock(*this);
    auto& state = *state_;
    // With the table full the program goes unlisted, so CloseAll neither waits for it nor signals
    // it.
    if (state.program_count < kMaxPrograms) {
      ProgramEntry& entry = state.programs[state.program_count++];
      entry.pid = process_id;
      std::memset(entry.name, 0, sizeof entry.name);
      // Copies at most 15 bytes, so the zero fill above always leaves a terminator.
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
      // Closes the gap and keeps the order oldest first. With pids 100, 200, 200, 300, removing
      // 200 drops the third entry and moves 300 into its place.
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

void Console::CloseAll(std::chrono::milliseconds grace) {
  state_->closing = 1;
  // Two wake-ups, because sleepers on the condition and sleepers on the change count wait
  // separately.
  NotifyAll();
  NoteChange();
  const auto others_left = [this] {
    std::vector<pid_t> pids;
    Lock lock(*this);
    for (int i = 0; i < state_->program_count; ++i) {
      const pid_t pid = state_->programs[i].pid;
      // Signal 0 only tests whether the process exists, which skips entries of programs that ended
      // without unregistering. Pids of zero or below are left out because kill would take them for
      // process groups.
      if (pid > 0 && pid != getpid() && kill(pid, 0) == 0) pids.push_back(pid);
    }
    return pids;
  };
  const auto deadline = std::chrono::steady_clock::now() + grace;
  std::vector<pid_t> left = others_left();
  while (!left.empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds{10});
    left = others_left();
  }
  for (const pid_t pid : left) kill(pid, SIGTERM);
}

void Console::CloseOnSignals() {
  closed_by_signals = &state_->closing;
  struct sigaction action {};
  action.sa_handler = CloseOnSignal;
  // The handler serves once per signal: the first SIGTERM marks the console closing, a second gets
  // the default action and ends the process.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP})
    sigaction(signal_number, &action, nullptr);
}

bool Console::Closing() const {
  return state_->closing != 0;
}

std::int64_t Console::NowMicroseconds() const {
  if (state_->virtual_clock) return state_->virtual_time_us.load();
  return RealMicroseconds();
}

void Console::AdvanceVirtualClock(std::int64_t microseconds) {
  // An atomic addition, so advances made by several programs at once all count.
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

// A live view rather than a copy, valid only while this console exists. The mask keeps the index
// within 0..3 (5 gives plane 1), and the length leaves out the padding.
std::span<const std::uint8_t> Console::Plane(int plane) const {
  return {state_->planes[plane & 3], static_cast<std::size_t>(kPlaneBytes)};
}

// The indices are not checked: row must be 0..24 and column 0..79.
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
