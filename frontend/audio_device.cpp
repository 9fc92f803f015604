#include "frontend/audio_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <mutex>

namespace parade {

namespace {
std::mutex opening;

// Without a sound card ALSA's library writes a dozen lines of its own to the error output while
// the device opens; SDL's error tells the reason in one. Those lines are kept out of the
// terminal for as long as the object lives.
class QuietErrorOutput {
 public:
  QuietErrorOutput() : saved_(dup(STDERR_FILENO)) {
    const int null_device = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null_device >= 0) dup2(null_device, STDERR_FILENO);
    if (null_device >= 0) close(null_device);
  }
  ~QuietErrorOutput() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietErrorOutput(const QuietErrorOutput&) = delete;
  QuietErrorOutput& operator=(const QuietErrorOutput&) = delete;

 private:
  int saved_;
};
}  // namespace

bool StartAudio() {
  const QuietErrorOutput quiet;
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

SDL_AudioDeviceID OpenAudioDevice(int& rate, bool exact_rate) {
  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  SDL_AudioSpec obtained{};
  const std::lock_guard lock(opening);
  const QuietErrorOutput quiet;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
      nullptr, 0, &wanted, &obtained, exact_rate ? 0 : SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device != 0) rate = obtained.freq;
  return device;
}

void CloseAudioDevice(SDL_AudioDeviceID device) {
  const std::lock_guard lock(opening);
  SDL_CloseAudioDevice(device);
}

}  // namespace parade
