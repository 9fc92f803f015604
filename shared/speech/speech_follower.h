#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace parade {

// What the window (or the page) says of the programs' utterances, and when: the texts put for
// one screen one after the other, and the first text of a newer screen in place of what is
// still being said, so that the speech follows the screen. Off, it says nothing but keeps the
// texts of the newest screen, which it reads when it is turned on.
class SpeechFollower {
 public:
  struct Step {
    std::string text;
    bool cut;  // what is being said and what waits stop first

    bool operator==(const Step&) const = default;
  };

  // An utterance the programs put, in their order, with the number of its screen: what to say
  // of it now, if anything.
  std::optional<Step> Take(std::uint64_t screen, std::string text, bool on);
  // Reading aloud turned on: it says so, then reads the screen shown.
  std::vector<Step> TurnedOn() const;

 private:
  bool any_ = false;
  std::uint64_t screen_ = 0;
  std::vector<std::string> texts_;  // of the newest screen
};

}  // namespace parade
