#pragma once

#include <SDL.h>

namespace parade {

// Starts SDL's audio; false when it cannot start.
bool StartAudio();
// Opens an SDL audio device for 16-bit mono output at the rate asked for; 0 when none opens.
// With `exact_rate` SDL converts from that rate, else the device's own rate is taken and
// written back. The beep and the speech open and close their devices from two threads, which
// SDL does not guard itself: these two take turns.
SDL_AudioDeviceID OpenAudioDevice(int& rate, bool exact_rate);
void CloseAudioDevice(SDL_AudioDeviceID device);

}  // namespace parade
