#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace parade {

// espeak-ng's Dutch voice, speaking into samples (16-bit, mono) that its caller plays or
// keeps. espeak-ng keeps one state for the whole process and cannot be started again once
// ended (its thread hangs), so there is one voice, started at its first use, for as long as
// the process lives; one thread at a time speaks with it.
class DutchVoice {
 public:
  // Throws std::runtime_error when espeak-ng or its Dutch voice is missing.
  static DutchVoice& Get();
  DutchVoice(const DutchVoice&) = delete;
  DutchVoice& operator=(const DutchVoice&) = delete;

  int sample_rate() const { return sample_rate_; }
  // The language of the voice as espeak-ng has it ("nl").
  std::string language() const;

  // Hands the samples of the text (UTF-8) to `take` a piece at a time, as they are made; a
  // `take` that returns false stops the speaking there.
  using SampleSink = std::function<bool(std::span<const std::int16_t> samples)>;
  void Speak(std::string_view text, const SampleSink& take);

 private:
  DutchVoice();
  int sample_rate_ = 0;
};

}  // namespace parade
