#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "shared/machine/console.h"
#include "shared/machine/screen_image.h"

namespace parade::testing {

// Keys as the keyboard ring holds them.
inline constexpr std::uint16_t kEnterKey = '\r';
inline constexpr std::uint16_t kBackspaceKey = '\b';
inline constexpr std::uint16_t kF1 = kExtendedKey | 59;

// The characters of a text as keys.
std::vector<std::uint16_t> Keys(const std::string& text);

// Plays keys into a scripted console the way the harness does: one key at each wait point,
// so a routine that discards typeahead still receives them. Before each key it keeps the
// visible page as the waiting routine left it, and the keys it offered. A routine that waits once
// more than there are keys would wait for ever; the feeder then ends the test run with a message.
class KeyFeeder {
 public:
  KeyFeeder(Console& console, std::vector<std::uint16_t> keys);
  ~KeyFeeder();
  KeyFeeder(const KeyFeeder&) = delete;
  KeyFeeder& operator=(const KeyFeeder&) = delete;

  std::size_t delivered() const { return delivered_; }
  std::size_t size() const { return keys_.size(); }
  // The visible page at wait point i (0-based), read while the routine waited for key i.
  // Read it only after the routine has returned.
  const ScreenImage& screen(std::size_t i) const { return screens_.at(i); }
  // The keys the routine offered at wait point i (Console::OfferedKeys), read as screen(i).
  const std::optional<std::string>& offered(std::size_t i) const { return offered_.at(i); }

 private:
  void Feed(std::uint64_t handled);

  Console& console_;
  std::vector<std::uint16_t> keys_;
  std::vector<ScreenImage> screens_;
  std::vector<std::optional<std::string>> offered_;
  std::atomic<std::size_t> delivered_{0};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace parade::testing
