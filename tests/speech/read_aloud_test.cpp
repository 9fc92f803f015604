// The window's reading aloud, heard through SDL's disk audio driver, which writes what the
// device plays to a file as a sound card would play it, in real time.
#include "frontend/read_aloud.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "frontend/audio_device.h"
#include "tests/support/platform_fixture.h"

namespace parade {
namespace {

using namespace std::chrono_literals;

class ReadAloudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", played_.c_str(), 1);
    ASSERT_TRUE(StartAudio()) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

  // The samples played so far (the driver writes them at the device's own rate).
  std::vector<std::int16_t> Played() const {
    std::ifstream in(played_, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }
  static bool Loud(const std::vector<std::int16_t>& samples, std::size_t from) {
    for (std::size_t i = from; i < samples.size(); ++i) {
      if (std::abs(samples[i]) > 1000) return true;
    }
    return false;
  }
  // Waits until the device has played something loud after `from`; a device opened anew
  // starts the file anew.
  bool HeardAfter(std::size_t from) const {
    for (auto waited = 0ms; waited < 5s; waited += 50ms) {
      const std::vector<std::int16_t> played = Played();
      if (Loud(played, played.size() < from ? 0 : from)) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  testing::TemporaryRoot folder_;
  const std::string played_ = (folder_.path() / "played.raw").string();
};

TEST_F(ReadAloudTest, SpeaksAndStopsWhenHushed) {
  ReadAloud read_aloud(true);
  read_aloud.Say(
      "Het verhaal van de familie Tamvelde. Iedere keer als je klaar bent met lezen, "
      "moet je op de spatiebalk drukken",
      false);
  ASSERT_TRUE(HeardAfter(0));

  read_aloud.Hush();
  // What the device had taken before the hush plays out; after that only silence, though
  // the text goes on for seconds more.
  std::this_thread::sleep_for(300ms);
  const std::size_t hushed = Played().size();
  std::this_thread::sleep_for(1s);
  EXPECT_FALSE(Loud(Played(), hushed));

  // A next utterance is heard again.
  const std::size_t before_next = Played().size();
  read_aloud.Say("voorlezen aan", true);
  EXPECT_TRUE(HeardAfter(before_next));
}

TEST_F(ReadAloudTest, WithoutSoundNothingIsPlayed) {
  ReadAloud read_aloud(false);
  read_aloud.Say("voorlezen aan", false);
  std::this_thread::sleep_for(500ms);
  EXPECT_FALSE(Loud(Played(), 0));
}

}  // namespace
}  // namespace parade
