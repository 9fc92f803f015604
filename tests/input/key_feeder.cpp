#include "tests/input/key_feeder.h"

#include <cstdio>
#include <cstdlib>

namespace parade::testing {

std::vector<std::uint16_t> Keys(const std::string& text) {
  std::vector<std::uint16_t> keys;
  for (const char character : text) keys.push_back(static_cast<unsigned char>(character));
  return keys;
}

KeyFeeder::KeyFeeder(Console& console, std::vector<std::uint16_t> keys)
    : console_(console), keys_(std::move(keys)) {
  screens_.reserve(keys_.size());
  offered_.reserve(keys_.size());
  // Counted here, not in the thread: the routine may reach its first wait point before the
  // thread runs.
  const std::uint64_t handled = console_.WaitPoints();
  thread_ = std::thread([this, handled] { Feed(handled); });
}

KeyFeeder::~KeyFeeder() {
  stopping_ = true;
  console_.NotifyAll();
  thread_.join();
}

void KeyFeeder::Feed(std::uint64_t handled) {
  while (!stopping_) {
    const std::uint64_t now = console_.AwaitWaitPoint(handled, std::chrono::milliseconds{20});
    if (now == handled) continue;
    handled = now;
    if (delivered_ == keys_.size()) {
      // The routine waits for a key that the test did not give: it would never return.
      std::fprintf(stderr, "KeyFeeder: the routine waits for key %zu, the test gave %zu\n",
                   delivered_.load() + 1, keys_.size());
      std::_Exit(1);
    }
    screens_.emplace_back();
    RenderPage(console_, 1, screens_.back());
    offered_.push_back(console_.OfferedKeys());
    // Counted before the push: the routine may take the key and return at once.
    console_.PushKey(keys_[delivered_++]);
  }
}

}  // namespace parade::testing
