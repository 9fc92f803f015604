#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace parade::klasserver {

// Failed sign-ins from one address for one class are slowed down: after the n-th failure the
// next try is answered only after 2^(n-1) seconds (at most five minutes); before that it is
// refused unchecked, so guessing costs time and no password check.
class SignInThrottle {
 public:
  using Clock = std::chrono::steady_clock;

  // Seconds to wait before this key may try; 0 when it may now.
  int SecondsToWait(const std::string& key, Clock::time_point now);
  void Failed(const std::string& key, Clock::time_point now);
  void Succeeded(const std::string& key);

 private:
  struct Failures {
    int count = 0;
    Clock::time_point next_try;
  };
  std::mutex mutex_;
  std::map<std::string, Failures> failures_;

  void Forget(Clock::time_point now);
};

}  // namespace parade::klasserver
