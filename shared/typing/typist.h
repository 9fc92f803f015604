#pragma once

#include <climits>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

namespace parade {

// Hands keys on as a typist types them. One typed character can stand for more than one key
// (the letters of "ß"); a program that clears the keyboard before each key it reads, as the
// name entry does, would lose the second if both came at once. So a character's first key goes
// on at once and each further key a moment after the one before; keys typed meanwhile follow
// them in order.
class Typist {
 public:
  static constexpr std::int64_t kPauseMs = 150;

  // The keys of one typed character (or one other key), typed at `now_ms`: returns those to
  // hand on now.
  std::vector<std::uint16_t> Type(std::span<const std::uint16_t> keys, std::int64_t now_ms);
  // The waiting keys whose moment has come, in order.
  std::vector<std::uint16_t> Due(std::int64_t now_ms);
  // Milliseconds until the next waiting key is due; nothing when none waits.
  std::optional<std::int64_t> NextDueIn(std::int64_t now_ms) const;

 private:
  struct Waiting {
    std::uint16_t key;
    std::int64_t due_ms;
  };
  std::deque<Waiting> waiting_;
  // A key typed before this follows the one that waited last, a pause after it.
  std::int64_t free_from_ms_ = INT64_MIN;
};

}  // namespace parade
