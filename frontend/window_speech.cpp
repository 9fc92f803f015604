/*
 * Passes new utterances from the console through the follower to the voice; heard_ marks the last
 * one taken, so none is taken twice.
 */
#include "frontend/window_speech.h"

namespace parade {

void WindowSpeech::Follow() {
  for (Utterance& utterance : console_.UtterancesAfter(heard_)) {
    heard_ = utterance.number;
    const auto step =
        follower_.Take(utterance.screen, std::move(utterance.text), console_.ReadAloud());
    if (step) read_aloud_.Say(step->text, step->cut);
  }
}

void WindowSpeech::Toggle() {
  // Catches up first, so waiting utterances are still handled under the old setting.
  Follow();
  const bool on = !console_.ReadAloud();
  console_.SetReadAloud(on);
  if (!on) {
    read_aloud_.Hush();
    return;
  }
  for (const SpeechFollower::Step& step : follower_.TurnedOn())
    read_aloud_.Say(step.text, step.cut);
}

}  // namespace parade
