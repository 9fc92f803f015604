#include "frontend/speaker.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/audio_device.h"

namespace parade {

namespace {
constexpr int kToneHertz = 800;
constexpr int kToneMilliseconds = 250;
constexpr std::int16_t kAmplitude = 6000;
// Beeps that come faster than they can sound are not piled up beyond this.
constexpr int kMaximumQueuedTones = 3;
// Time for the device to play out what it took from the queue last.
constexpr Uint64 kDrainMilliseconds = 100;
}  // namespace

// One try at the start tells the user at once, in one line, when there is no sound; the device
// is closed again until a beep needs it.
Speaker::Speaker() {
  available_ = Open();
  if (!available_) {
    std::string line = "parade-screen: geen geluid: er is geen geluidskaart gevonden";
    // SDL's own reason is English and technical: only for who asks for it.
    const char* verbose = std::getenv("PARADE_VERBOSE");
    if (verbose != nullptr && *verbose != '\0' && std::string_view(verbose) != "0") {
      line += std::string(" (SDL: ") + SDL_GetError() + ")";
    }
    std::fprintf(stderr, "%s\n", line.c_str());
    return;
  }
  CloseAudioDevice(device_);
  device_ = 0;
}

Speaker::~Speaker() {
  if (device_ != 0) CloseAudioDevice(device_);
}

// The device is open only while it sounds: an open device's thread wakes for every buffer,
// even paused.
bool Speaker::Open() {
  if (device_ != 0) return true;
  sample_rate_ = 44100;
  device_ = OpenAudioDevice(sample_rate_, false);
  return device_ != 0;
}

void Speaker::Beep() {
  if (!available_ || !Open()) return;
  const int samples = sample_rate_ * kToneMilliseconds / 1000;
  const auto tone_bytes = static_cast<Uint32>(samples * sizeof(std::int16_t));
  if (SDL_GetQueuedAudioSize(device_) >= tone_bytes * (kMaximumQueuedTones - 1)) return;
  std::vector<std::int16_t> tone(static_cast<std::size_t>(samples));
  const int half_period = sample_rate_ / (2 * kToneHertz);
  for (int i = 0; i < samples; ++i) {
    tone[static_cast<std::size_t>(i)] = (i / half_period) % 2 == 0 ? kAmplitude : -kAmplitude;
  }
  SDL_QueueAudio(device_, tone.data(), tone_bytes);
  SDL_PauseAudioDevice(device_, 0);
  playing_ = true;
  silent_since_ms_ = 0;
}

void Speaker::PauseWhenSilent() {
  if (!playing_) return;
  if (SDL_GetQueuedAudioSize(device_) != 0) {
    silent_since_ms_ = 0;
    return;
  }
  const Uint64 now = SDL_GetTicks64();
  if (silent_since_ms_ == 0) silent_since_ms_ = now;
  if (now - silent_since_ms_ < kDrainMilliseconds) return;
  CloseAudioDevice(device_);
  device_ = 0;
  playing_ = false;
  silent_since_ms_ = 0;
}

}  // namespace parade

namespace parade {

std::optional<Uint64> Speaker::PauseDueIn() const {
  if (!playing_) return std::nullopt;
  const Uint64 queued_samples = SDL_GetQueuedAudioSize(device_) / sizeof(std::int16_t);
  if (queued_samples != 0) {
    return queued_samples * 1000 / static_cast<Uint64>(sample_rate_) + kDrainMilliseconds;
  }
  if (silent_since_ms_ == 0) return kDrainMilliseconds;
  const Uint64 silent_for = SDL_GetTicks64() - silent_since_ms_;
  return silent_for >= kDrainMilliseconds ? 0 : kDrainMilliseconds - silent_for;
}

}  // namespace parade
