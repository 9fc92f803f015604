// The console shared between processes: one memory object that child programs map, a
// process-shared lock, and futex words for the waits of the programs and of the window; signals
// that close it.
#include <fcntl.h>
#include <linux/futex.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "shared/machine/console.h"
#include "shared/machine/console_state.h"

namespace parade {

namespace {
// A read fault on shared memory maps the pages around it too (16 by default), where the
// first write to each page of display memory would fault on its own: one read per page maps
// them all for a few faults.
void MapAhead(const void* memory, std::size_t bytes) {
  const auto* pages = static_cast<const volatile std::uint8_t*>(memory);
  const auto page_bytes = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  for (std::size_t offset = 0; offset < bytes; offset += page_bytes) (void)pages[offset];
}

// The console whose programs a signal ends.
ConsoleState* closed_by_signals = nullptr;

void WakeAll(std::atomic<std::uint32_t>& word) {
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE, INT32_MAX, nullptr,
          nullptr, 0);
}

// Sleeps while the word holds `seen`, until the deadline (monotonic) when there is one; false
// when the deadline passed.
bool SleepWhile(std::atomic<std::uint32_t>& word, std::uint32_t seen, const timespec* deadline) {
  const long result = syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT_BITSET,
                              seen, deadline, nullptr, FUTEX_BITSET_MATCH_ANY);
  return result == 0 || errno != ETIMEDOUT;
}

void CloseOnSignal(int) {
  const int saved_errno = errno;
  if (ConsoleState* state = closed_by_signals) {
    state->closing.store(1);
    state->notifications.fetch_add(1);
    WakeAll(state->notifications);
  }
  errno = saved_errno;
}

void LockMutex(pthread_mutex_t& mutex) {
  // A program died holding the lock (the window was closed): the state it guards is counters
  // and the key ring, consistent after every single store.
  if (pthread_mutex_lock(&mutex) == EOWNERDEAD) pthread_mutex_consistent(&mutex);
}

// Waits as Console::Wait does, the lock held on entry and on return.
bool AwaitNotification(ConsoleState& state, const timespec* deadline) {
  const std::uint32_t seen = state.notifications.load();
  // A signal closes the console without the lock: closing is looked at after the count, so
  // that a closing after the look has moved the count on and the sleep ends at once.
  if (state.closing.load() != 0) return true;
  pthread_mutex_unlock(&state.mutex);
  state.notification_sleepers.fetch_add(1);
  const bool notified = SleepWhile(state.notifications, seen, deadline);
  state.notification_sleepers.fetch_sub(1);
  LockMutex(state.mutex);
  return notified;
}

timespec DeadlineAfter(std::chrono::milliseconds timeout) {
  timespec deadline{};
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  const long long nanoseconds = deadline.tv_nsec + (timeout.count() % 1000) * 1000000LL;
  deadline.tv_sec += static_cast<time_t>(timeout.count() / 1000 + nanoseconds / 1000000000LL);
  deadline.tv_nsec = static_cast<long>(nanoseconds % 1000000000LL);
  return deadline;
}
}  // namespace

void Console::InitialiseLock(ConsoleState& state, bool shared) {
  pthread_mutexattr_t mutex_attributes;
  pthread_mutexattr_init(&mutex_attributes);
  pthread_mutexattr_setrobust(&mutex_attributes, PTHREAD_MUTEX_ROBUST);
  if (shared) pthread_mutexattr_setpshared(&mutex_attributes, PTHREAD_PROCESS_SHARED);
  pthread_mutex_init(&state.mutex, &mutex_attributes);
  pthread_mutexattr_destroy(&mutex_attributes);
}

Console::~Console() {
  if (closed_by_signals == state_) closed_by_signals = nullptr;
  if (descriptor_ >= 0) {
    munmap(state_, sizeof(ConsoleState));
    close(descriptor_);
    if (exported_descriptor_ >= 0) close(exported_descriptor_);
  } else {
    if (owner_) pthread_mutex_destroy(&state_->mutex);
    state_->~ConsoleState();
    ::operator delete(state_);
  }
}

std::unique_ptr<Console> Console::CreateShared(const ConsoleOptions& options) {
  const int descriptor = memfd_create("parade-console", 0);
  if (descriptor < 0) throw std::runtime_error("cannot create the console memory");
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
  if (state->magic != kMagic || state->layout_size != sizeof(ConsoleState)) {
    munmap(memory, sizeof(ConsoleState));
    close(own);
    return nullptr;
  }
  MapAhead(memory, sizeof(ConsoleState));
  return std::unique_ptr<Console>(new Console(state, own, false));
}

void Console::Export() const {
  if (descriptor_ < 0) return;
  // The exported descriptor must survive exec; our own stays close-on-exec.
  if (exported_descriptor_ < 0) exported_descriptor_ = fcntl(descriptor_, F_DUPFD, 3);
  setenv(kConsoleVariable, std::to_string(exported_descriptor_).c_str(), 1);
}

Console::Lock::Lock(Console& console) : console_(console) {
  LockMutex(console.state_->mutex);
}

Console::Lock::~Lock() {
  pthread_mutex_unlock(&console_.state_->mutex);
}

bool Console::Wait(Lock& lock, std::chrono::milliseconds timeout) {
  (void)lock;
  const timespec deadline = DeadlineAfter(timeout);
  return AwaitNotification(*state_, &deadline);
}

void Console::Wait(Lock& lock) {
  (void)lock;
  AwaitNotification(*state_, nullptr);
}

void Console::NotifyAll() {
  auto& state = *state_;
  state.notifications.fetch_add(1);
  // Only a sleeper costs the notifier a system call.
  if (state.notification_sleepers.load() != 0) WakeAll(state.notifications);
}

// The change count is a futex word in the console's memory, shared between processes.
void Console::NoteChange() {
  auto& state = *state_;
  state.changes.fetch_add(1);
  // Only a sleeper costs the writer a system call.
  if (state.change_sleepers.load() != 0) WakeAll(state.changes);
}

std::uint32_t Console::AwaitChange(std::uint32_t seen) {
  auto& state = *state_;
  state.change_sleepers.fetch_add(1);
  // The kernel sleeps only while the word still holds `seen`, so no change is missed between
  // the look and the sleep.
  while (state.changes.load() == seen) SleepWhile(state.changes, seen, nullptr);
  state.change_sleepers.fetch_sub(1);
  return state.changes.load();
}

void Console::CloseOnSignals() {
  closed_by_signals = state_;
  struct sigaction action {};
  action.sa_handler = CloseOnSignal;
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP})
    sigaction(signal_number, &action, nullptr);
}

}  // namespace parade
