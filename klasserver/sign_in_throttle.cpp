/*
 * Keeps, for each key, how many sign-ins failed and when the next may be tried. A caller asks
 * SecondsToWait before checking a password and reports the outcome with Failed or Succeeded; the
 * latter wipes the count.
 */
#include "klasserver/sign_in_throttle.h"

#include <algorithm>

namespace parade::klasserver {

namespace {
constexpr auto kLongestWait = std::chrono::minutes(5);
// Failures are forgotten this long after the wait they brought has passed.
constexpr auto kMemory = std::chrono::hours(1);
constexpr std::size_t kForgetAbove = 10000;
}  // namespace

int SignInThrottle::SecondsToWait(const std::string& key, Clock::time_point now) {
  const std::lock_guard lock(mutex_);
  const auto found = failures_.find(key);
  if (found == failures_.end() || found->second.next_try <= now) return 0;
  // Rounded up, so that 0.2 seconds left gives 1 and not 0, which would mean the try is allowed.
  const auto wait = std::chrono::ceil<std::chrono::seconds>(found->second.next_try - now);
  return static_cast<int>(wait.count());
}

void SignInThrottle::Failed(const std::string& key, Clock::time_point now) {
  const std::lock_guard lock(mutex_);
  // Sweeping comes before the lookup below, as it could otherwise erase the new entry that the
  // reference points to.
  if (failures_.size() > kForgetAbove) Forget(now);
  Failures& failures = failures_[key];
  // The cap keeps the shift small. Waits run 1, 2, 4 up to 256 seconds at the ninth failure; the
  // tenth would give 512 and is cut to 300.
  failures.count = std::min(failures.count + 1, 20);
  const auto wait =
      std::min<Clock::duration>(std::chrono::seconds(1LL << (failures.count - 1)), kLongestWait);
  failures.next_try = now + wait;
}

void SignInThrottle::Succeeded(const std::string& key) {
  const std::lock_guard lock(mutex_);
  failures_.erase(key);
}

// The caller must hold mutex_.
void SignInThrottle::Forget(Clock::time_point now) {
  std::erase_if(failures_,
                [&](const auto& entry) { return entry.second.next_try + kMemory < now; });
}

}  // namespace parade::klasserver
