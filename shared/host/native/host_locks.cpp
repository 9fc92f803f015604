#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "shared/machine/host_calls.h"

// Record locks through the kernel: open-file-description locks, which NFS and SMB carry to the
// server. A wait is a blocking lock that a timer of this thread interrupts.
namespace parade {

namespace {
constexpr int kWakeSignal = SIGALRM;

void Woken(int) {}

// Interrupts this thread's blocking calls every period while it lives. A tick that comes
// before the call blocks is lost, so the next one ends the wait: it lasts one or two periods.
class WakeUps {
 public:
  explicit WakeUps(std::chrono::milliseconds period) {
    static const bool handled = [] {
      struct sigaction action {};
      action.sa_handler = Woken;  // without SA_RESTART, so that the wait ends
      sigemptyset(&action.sa_mask);
      return sigaction(kWakeSignal, &action, nullptr) == 0;
    }();
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = kWakeSignal;
    event._sigev_un._tid = gettid();
    armed_ = handled && timer_create(CLOCK_MONOTONIC, &event, &timer_) == 0;
    if (!armed_) return;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(period);
    const timespec interval{static_cast<time_t>(seconds.count()),
                            static_cast<long>((period - seconds).count()) * 1000000};
    const itimerspec schedule{interval, interval};
    timer_settime(timer_, 0, &schedule, nullptr);
  }
  ~WakeUps() {
    if (armed_) timer_delete(timer_);
  }
  WakeUps(const WakeUps&) = delete;
  WakeUps& operator=(const WakeUps&) = delete;
  bool armed() const { return armed_; }

 private:
  timer_t timer_{};
  bool armed_ = false;
};

short LockType(RangeLock lock) {
  switch (lock) {
    case RangeLock::kShared:
      return F_RDLCK;
    case RangeLock::kExclusive:
      return F_WRLCK;
    default:
      return F_UNLCK;
  }
}
}  // namespace

int LockRange(int descriptor, off_t start, off_t length, RangeLock lock,
              std::chrono::milliseconds wait) {
  struct flock range {};
  range.l_type = LockType(lock);
  range.l_whence = SEEK_SET;
  range.l_start = start;
  range.l_len = length;
  range.l_pid = 0;  // open-file-description locks ask for 0
  if (wait.count() <= 0 || lock == RangeLock::kUnlocked) {
    return fcntl(descriptor, F_OFD_SETLK, &range);
  }
  const WakeUps wake_ups(wait);
  if (!wake_ups.armed()) {
    // Without a timer the wait cannot be cut short: look again after a short sleep instead.
    std::this_thread::sleep_for(std::min(wait, std::chrono::milliseconds{20}));
    return fcntl(descriptor, F_OFD_SETLK, &range);
  }
  return fcntl(descriptor, F_OFD_SETLKW, &range);
}

}  // namespace parade
