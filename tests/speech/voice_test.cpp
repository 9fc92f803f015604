// espeak-ng's Dutch voice speaks an utterance of the main menu into a WAV file, which sox
// measures; a voice stopped by its listener stops at once.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "frontend/dutch_voice.h"
#include "shared/speech/speakable_text.h"
#include "tests/support/platform_fixture.h"
#include "tests/window/session_processes.h"

namespace parade {
namespace {

using namespace std::chrono_literals;

// A WAV file of 16-bit mono samples, as sox and every player read it.
void WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
              int sample_rate) {
  std::ofstream out(path, std::ios::binary);
  const auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(value >> (8 * i) & 0xFF));
  };
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out << "RIFF";
  put(36 + data_bytes, 4);
  out << "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(static_cast<std::uint32_t>(sample_rate), 4);
  put(static_cast<std::uint32_t>(sample_rate * 2), 4);
  put(2, 2);
  put(16, 2);
  out << "data";
  put(data_bytes, 4);
  for (const std::int16_t sample : samples) put(static_cast<std::uint16_t>(sample), 2);
}

// A figure of sox's statistics ("Length (seconds)", "RMS amplitude", ...).
double SoxFigure(const std::string& statistics, const std::string& name) {
  std::smatch found;
  const std::regex figure(std::regex_replace(name, std::regex(R"([()])"), R"(\$&)") +
                          R"(:\s+(-?[0-9.]+))");
  if (!std::regex_search(statistics, found, figure)) return -1;
  return std::stod(found[1]);
}

class DutchVoiceTest : public ::testing::Test {
 protected:
  DutchVoice& voice_ = DutchVoice::Get();
};

TEST_F(DutchVoiceTest, SpeaksAnUtteranceAsPlausibleDutch) {
  ASSERT_EQ(voice_.language(), "nl");
  const std::array<std::string_view, 3> menu = {"1)  Starten met verkeersprogramma",
                                                "2)  Leerkrachtenmenu", "0)  Stoppen"};
  const std::string utterance = SpeakableText(menu);
  std::vector<std::int16_t> samples;
  voice_.Speak(utterance, [&samples](std::span<const std::int16_t> piece) {
    samples.insert(samples.end(), piece.begin(), piece.end());
    return true;
  });
  testing::TemporaryRoot folder;
  const std::filesystem::path wav = folder.path() / "menu.wav";
  WriteWav(wav, samples, voice_.sample_rate());

  // sox writes its statistics to the error output, which RunTool keeps with the rest.
  const testing::ToolRun sox = testing::RunTool({"sox", wav.string(), "-n", "stat"}, {}, 30s);
  ASSERT_EQ(sox.status, 0) << sox.output;
  const double seconds = SoxFigure(sox.output, "Length (seconds)");
  const double loudness = SoxFigure(sox.output, "RMS     amplitude");
  const double peak = SoxFigure(sox.output, "Maximum amplitude");
  // Read aloud calmly a character takes about a tenth of a second; well within half to twice.
  const double per_character = seconds / static_cast<double>(utterance.size());
  EXPECT_GT(per_character, 0.05) << sox.output;
  EXPECT_LT(per_character, 0.2) << sox.output;
  // Speech, not silence nor a clipped noise.
  EXPECT_GT(loudness, 0.02) << sox.output;
  EXPECT_LT(peak, 1.0) << sox.output;
}

TEST_F(DutchVoiceTest, StopsWhenTheListenerHasHadEnough) {
  const std::string text =
      "Het verhaal van de familie Tamvelde. Iedere keer als je klaar bent "
      "met lezen, moet je op de Spatiebalk drukken";
  std::size_t whole = 0;
  voice_.Speak(text, [&whole](std::span<const std::int16_t> piece) {
    whole += piece.size();
    return true;
  });
  std::size_t pieces = 0;
  std::size_t heard = 0;
  voice_.Speak(text, [&](std::span<const std::int16_t> piece) {
    ++pieces;
    heard += piece.size();
    return false;
  });
  EXPECT_EQ(pieces, 1u);
  EXPECT_LT(heard, whole / 10);
  // And the next utterance is spoken whole again (give or take the pause at its end).
  std::size_t again = 0;
  voice_.Speak(text, [&again](std::span<const std::int16_t> piece) {
    again += piece.size();
    return true;
  });
  EXPECT_NEAR(static_cast<double>(again), static_cast<double>(whole),
              0.05 * static_cast<double>(whole));
}

}  // namespace
}  // namespace parade
