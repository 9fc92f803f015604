#pragma once

#include <SDL.h>

#include <optional>

namespace parade {

// The PC speaker: BASIC's BEEP, a square wave of 800 Hz for a quarter of a second. Without a
// sound device the beeps are silent and everything else goes on.
class Speaker {
 public:
  Speaker();
  ~Speaker();
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // False when no sound device opened at the start.
  bool available() const { return available_; }
  void Beep();
  // Closes the device once the last tone has played, so that a silent speaker costs nothing.
  void PauseWhenSilent();
  // While a tone plays: the milliseconds until PauseWhenSilent is due again.
  std::optional<Uint64> PauseDueIn() const;

 private:
  bool Open();

  bool available_ = false;  // false when no sound device opened at the start: the beeps are silent
  SDL_AudioDeviceID device_ = 0;
  int sample_rate_ = 0;
  bool playing_ = false;
  Uint64 silent_since_ms_ = 0;  // when the queue ran dry; the device still plays its buffer
};

}  // namespace parade
