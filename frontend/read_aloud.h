#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace parade {

// Reads utterances aloud in a thread of its own: espeak-ng's Dutch voice into an SDL audio
// device that is open only while it speaks. The window hands utterances over and goes on;
// nothing waits for the speech. Without sound, or without the voice, it is silent.
class ReadAloud {
 public:
  explicit ReadAloud(bool sound);
  ~ReadAloud();
  ReadAloud(const ReadAloud&) = delete;
  ReadAloud& operator=(const ReadAloud&) = delete;

  // Speaks the text (UTF-8) after what is still to be said; with `cut`, what is being said and
  // what waits is dropped first.
  void Say(std::string text, bool cut);
  // Stops what is being said and drops what waits.
  void Hush();

 private:
  void Speak();
  // With the lock held.
  void DropAll();
  // The thread's own, with the lock held: closes the device once it has played out.
  bool CloseWhenPlayedOut();

  const bool sound_;
  std::mutex mutex_;
  std::condition_variable woken_;
  std::deque<std::string> waiting_;
  std::uint64_t cuts_ = 0;  // moved on by every cut: a voice still speaking an older text stops
  bool stopping_ = false;
  bool voice_missing_ = false;
  SDL_AudioDeviceID device_ = 0;
  std::uint64_t played_out_since_ = 0;  // SDL ticks when the device's queue ran dry, or 0
  std::thread thread_;
};

}  // namespace parade
