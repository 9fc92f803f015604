/*
 * Spreads keys over time with a deque in order of due moment: Type fills it, Due empties its ripe
 * front and NextDueIn tells how long to wait.
 */
#include "shared/typing/typist.h"

#include <algorithm>

namespace parade {

std::vector<std::uint16_t> Typist::Type(std::span<const std::uint16_t> keys, std::int64_t now_ms) {
  std::vector<std::uint16_t> now;
  std::int64_t due = std::max(now_ms, free_from_ms_);
  for (const std::uint16_t key : keys) {
    if (waiting_.empty() && due <= now_ms) {
      now.push_back(key);
    } else {
      waiting_.push_back({key, due});
      // Two keys typed at 1000: the first is returned, the second waits until 1150 and this
      // becomes 1300, so a key typed at 1200 goes on at 1300.
      free_from_ms_ = due + kPauseMs;
    }
    due += kPauseMs;
  }
  return now;
}

std::vector<std::uint16_t> Typist::Due(std::int64_t now_ms) {
  std::vector<std::uint16_t> due;
  while (!waiting_.empty() && waiting_.front().due_ms <= now_ms) {
    due.push_back(waiting_.front().key);
    waiting_.pop_front();
  }
  return due;
}

std::optional<std::int64_t> Typist::NextDueIn(std::int64_t now_ms) const {
  if (waiting_.empty()) return std::nullopt;
  return std::max<std::int64_t>(waiting_.front().due_ms - now_ms, 0);
}

}  // namespace parade
