/*
 * Passes texts from the window's thread to a speaking thread through a queue, with one mutex for
 * the queue, the flags and the device id. The speaking thread lets the lock go while it opens the
 * device or makes speech, so Say and Hush do not wait for either. A cut therefore works by number:
 * DropAll raises cuts_, and the speaking thread compares it with the value it noted when it took
 * the text.
 */
#include "frontend/read_aloud.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "frontend/audio_device.h"
#include "frontend/dutch_voice.h"

namespace parade {

namespace {
// The device stays open this long after the last word, so that a next utterance follows on
// without opening it again; then it closes, as an open device's thread wakes for every buffer.
constexpr std::uint64_t kKeepOpenMilliseconds = 1000;
// SDL does not report that a queue has run dry, so the idle thread looks this often; the device
// closes some 1.0 to 1.1 seconds after it is first seen empty.
constexpr std::chrono::milliseconds kPlayOutCheck{100};
}  // namespace

ReadAloud::ReadAloud(bool sound) : sound_(sound) {
  if (sound_) thread_ = std::thread(&ReadAloud::Speak, this);
}

ReadAloud::~ReadAloud() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    DropAll();
  }
  woken_.notify_all();
  // Joined before the device is closed, as the thread may still be queueing into it.
  thread_.join();
  if (device_ != 0) CloseAudioDevice(device_);
}

void ReadAloud::Say(std::string text, bool cut) {
  if (!sound_ || text.empty()) return;
  {
    const std::lock_guard lock(mutex_);
    if (voice_missing_) return;
    if (cut) DropAll();
    waiting_.push_back(std::move(text));
  }
  woken_.notify_all();
}

void ReadAloud::Hush() {
  if (!sound_) return;
  const std::lock_guard lock(mutex_);
  DropAll();
}

void ReadAloud::DropAll() {
  waiting_.clear();
  ++cuts_;
  if (device_ != 0) SDL_ClearQueuedAudio(device_);
}

bool ReadAloud::CloseWhenPlayedOut() {
  if (device_ == 0) return true;
  if (SDL_GetQueuedAudioSize(device_) != 0) {
    played_out_since_ = 0;
    return false;
  }
  const std::uint64_t now = SDL_GetTicks64();
  if (played_out_since_ == 0) played_out_since_ = now;
  if (now - played_out_since_ < kKeepOpenMilliseconds) return false;
  CloseAudioDevice(device_);
  device_ = 0;
  played_out_since_ = 0;
  return true;
}

void ReadAloud::Speak() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (CloseWhenPlayedOut()) {
      woken_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    } else {
      woken_.wait_for(lock, kPlayOutCheck, [this] { return stopping_ || !waiting_.empty(); });
    }
    if (stopping_) return;
    if (waiting_.empty()) continue;
    const std::string text = std::move(waiting_.front());
    waiting_.pop_front();
    // Noted under the same lock as the text was taken: any later cut makes the two numbers differ.
    const std::uint64_t cuts = cuts_;
    int rate = 0;
    lock.unlock();
    DutchVoice* voice = nullptr;
    try {
      voice = &DutchVoice::Get();
      rate = voice->sample_rate();
    } catch (const std::runtime_error& error) {
      std::fprintf(stderr, "parade-screen: geen voorlezen (%s)\n", error.what());
    }
    lock.lock();
    if (voice == nullptr) {
      voice_missing_ = true;
      waiting_.clear();
      continue;
    }
    if (device_ == 0) {
      lock.unlock();
      const SDL_AudioDeviceID opened = OpenAudioDevice(rate, true);
      lock.lock();
      device_ = opened;
    }
    // A cut may have come while the lock was free. The text is then dropped, and a device just
    // opened closes after its second of silence.
    if (device_ == 0 || cuts != cuts_) continue;
    played_out_since_ = 0;
    lock.unlock();
    voice->Speak(text, [this, cuts](std::span<const std::int16_t> samples) {
      // Checking and queueing are one step under the lock; otherwise a cut in between would clear
      // the queue and an old piece would follow it.
      const std::lock_guard piece_lock(mutex_);
      if (cuts != cuts_ || stopping_) return false;
      SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size_bytes()));
      // A newly opened device is paused; on a playing one this changes nothing.
      SDL_PauseAudioDevice(device_, 0);
      return true;
    });
    lock.lock();
  }
}

}  // namespace parade
