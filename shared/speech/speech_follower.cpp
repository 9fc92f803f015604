/*
 * Remembers the texts of the newest screen and marks the first text of each new screen to cut off
 * older speech.
 */
#include "shared/speech/speech_follower.h"

namespace parade {

std::optional<SpeechFollower::Step> SpeechFollower::Take(std::uint64_t screen, std::string text,
                                                         bool on) {
  const bool new_screen = !any_ || screen != screen_;
  if (new_screen) texts_.clear();
  any_ = true;
  screen_ = screen;
  // Stored before the test of `on`, so that TurnedOn can read out what came while off.
  texts_.push_back(text);
  if (!on) return std::nullopt;
  return Step{std::move(text), new_screen};
}

std::vector<SpeechFollower::Step> SpeechFollower::TurnedOn() const {
  std::vector<Step> steps{{"voorlezen aan", true}};
  for (const std::string& text : texts_) steps.push_back({text, false});
  return steps;
}

}  // namespace parade
