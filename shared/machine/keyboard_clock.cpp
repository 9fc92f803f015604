#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

#include "shared/machine/console_state.h"
#include "shared/machine/host_calls.h"
#include "shared/machine/platform.h"

namespace parade {

namespace {
using std::chrono::milliseconds;

// How long a program polling an empty keyboard sleeps at a time; a key wakes it at once.
constexpr milliseconds kIdleWait{50};
// A program that drew or waited this recently is animating: its polls between frames must
// not sleep, or the reels and the running sign would crawl.
constexpr milliseconds kAnimationGrace{100};

std::tm LocalTime(std::int64_t microseconds) {
  const time_t seconds = static_cast<time_t>(microseconds / 1000000);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

std::string KeyText(std::uint16_t key) {
  if (key & kExtendedKey) return std::string{'\0', static_cast<char>(key & 0xFF)};
  return std::string(1, static_cast<char>(key));
}
}  // namespace

std::string Platform::Inkey() {
  pacing_.Settle();
  auto& state = console_.state();
  const auto take_key = [&]() -> std::optional<std::uint16_t> {
    if (state.key_head == state.key_tail) return std::nullopt;
    return state.keys[state.key_head++ % kKeyRingSize];
  };
  std::optional<std::uint16_t> key;
  {
    Console::Lock lock(console_);
    key = take_key();
    if (!key && ++empty_key_reads_ >= 2) {
      waited_since_said_ = true;
      if (state.scripted) {
        // A wait point: the harness acts, and this read ends when its next key comes or
        // when the harness lets the point go by without one.
        const std::uint64_t point = state.wait_points.fetch_add(1) + 1;
        console_.NotifyAll();
        while (!key && !state.closing && state.passed_wait_points.load() < point) {
          console_.Wait(lock, milliseconds{200});
          key = take_key();
        }
      } else if (std::chrono::steady_clock::now() - last_busy_ >= kAnimationGrace) {
        console_.Wait(lock, kIdleWait);
        key = take_key();
      }
    }
  }
  if (!key && state.closing) throw SessionEnded{};
  if (!key) return {};
  empty_key_reads_ = 0;
  return KeyText(*key);
}

void Platform::OfferKeys(std::string_view key_set) {
  auto& state = console_.state();
  Console::Lock lock(console_);
  state.offered_known = key_set.size() <= sizeof state.offered_keys ? 1 : 0;
  if (!state.offered_known) return;
  std::copy(key_set.begin(), key_set.end(), state.offered_keys);
  state.offered_key_count = static_cast<std::uint8_t>(key_set.size());
}

void Platform::Beep() {
  console_.state().beeps.fetch_add(1);
  console_.NoteChange();
}

double Platform::Timer() {
  pacing_.Settle();
  const std::int64_t now = console_.NowMicroseconds();
  const std::tm local = LocalTime(now);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
         static_cast<double>(now % 1000000) / 1e6;
}

std::string Platform::DateText() {
  const std::tm local = LocalTime(console_.NowMicroseconds());
  char text[40];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900);
  return text;
}

std::string Platform::TimeText() {
  const std::tm local = LocalTime(console_.NowMicroseconds());
  char text[40];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

void Platform::Sleep(double seconds) {
  pacing_.Settle();
  last_busy_ = std::chrono::steady_clock::now();
  waited_since_said_ = true;
  if (seconds <= 0) return;
  const auto microseconds = static_cast<std::int64_t>(seconds * 1e6);
  if (console_.state().virtual_clock) {
    console_.AdvanceVirtualClock(microseconds);
    return;
  }
  SleepMicroseconds(microseconds, OnSignal::kSleepOn);
}

}  // namespace parade
