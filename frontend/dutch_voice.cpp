#include "frontend/dutch_voice.h"

#include <espeak-ng/speak_lib.h>

#include <stdexcept>
#include <string>

namespace parade {

namespace {
// Pieces of a tenth of a second: a cut is heard at once.
constexpr int kPieceMilliseconds = 100;
// A little slower than espeak-ng's 175 words a minute, for young readers.
constexpr int kWordsPerMinute = 150;

int TakeSamples(short* samples, int count, espeak_EVENT* events) {
  const auto* take = static_cast<const DutchVoice::SampleSink*>(events->user_data);
  if (samples == nullptr || count <= 0 || take == nullptr) return 0;
  return (*take)(std::span<const std::int16_t>(samples, static_cast<std::size_t>(count))) ? 0 : 1;
}
}  // namespace

DutchVoice::DutchVoice() {
  sample_rate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kPieceMilliseconds, nullptr,
                                   espeakINITIALIZE_DONT_EXIT);
  if (sample_rate_ <= 0) throw std::runtime_error("espeak-ng kan niet starten");
  if (espeak_SetVoiceByName("nl") != EE_OK) {
    throw std::runtime_error("espeak-ng heeft geen Nederlandse stem");
  }
  espeak_SetParameter(espeakRATE, kWordsPerMinute, 0);
  espeak_SetSynthCallback(TakeSamples);
}

DutchVoice& DutchVoice::Get() {
  static DutchVoice* const voice = new DutchVoice;
  return *voice;
}

std::string DutchVoice::language() const {
  const espeak_VOICE* voice = espeak_GetCurrentVoice();
  // A list of a priority byte and a name, the first name right after the first byte.
  return voice != nullptr && voice->languages != nullptr ? std::string(voice->languages + 1) : "";
}

void DutchVoice::Speak(std::string_view text, const SampleSink& take) {
  const std::string terminated(text);
  espeak_Synth(terminated.c_str(), terminated.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
               nullptr, const_cast<SampleSink*>(&take));
}

}  // namespace parade
