#pragma once

#include <cstdint>

#include "frontend/read_aloud.h"
#include "shared/machine/console.h"
#include "shared/speech/speech_follower.h"

namespace parade {

// The window's reading aloud of the console's utterances: as the programs put them while it
// is on, F2 turning it on or off for the session, a key for the programs ending what is said.
class WindowSpeech {
 public:
  WindowSpeech(Console& console, bool sound) : console_(console), read_aloud_(sound) {}

  // Reads what the programs put since the last look.
  void Follow();
  void Toggle();
  void Hush() { read_aloud_.Hush(); }

 private:
  Console& console_;
  ReadAloud read_aloud_;
  SpeechFollower follower_;
  std::uint64_t heard_ = 0;
};

}  // namespace parade
