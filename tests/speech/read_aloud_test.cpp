// The window's reading aloud, heard through SDL's disk audio driver.
#include "frontend/read_aloud.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "frontend/audio_device.h"
#include "tests/speech/disk_audio.h"
#include "tests/support/platform_fixture.h"

namespace parade {
namespace {

using namespace std::chrono_literals;

class ReadAloudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", audio_.file().c_str(), 1);
    ASSERT_TRUE(StartAudio()) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

  testing::TemporaryRoot folder_;
  const testing::DiskAudio audio_{folder_.path() / "played.raw"};
};

TEST_F(ReadAloudTest, SpeaksAndStopsWhenHushed) {
  ReadAloud read_aloud(true);
  read_aloud.Say(
      "Het verhaal van de familie Tamvelde. Iedere keer als je klaar bent met lezen, "
      "moet je op de spatiebalk drukken",
      false);
  ASSERT_TRUE(audio_.HeardAfter(0, 5s));

  read_aloud.Hush();
  // What the device had taken before the hush plays out; after that only silence, though
  // the text goes on for seconds more.
  std::this_thread::sleep_for(300ms);
  const std::size_t hushed = audio_.Played().size();
  std::this_thread::sleep_for(1s);
  EXPECT_FALSE(audio_.LoudAfter(hushed));

  // A next utterance is heard again.
  const std::size_t before_next = audio_.Played().size();
  read_aloud.Say("voorlezen aan", true);
  EXPECT_TRUE(audio_.HeardAfter(before_next, 5s));
}

TEST_F(ReadAloudTest, WithoutSoundNothingIsPlayed) {
  ReadAloud read_aloud(false);
  read_aloud.Say("voorlezen aan", false);
  std::this_thread::sleep_for(500ms);
  EXPECT_FALSE(audio_.LoudAfter(0));
}

}  // namespace
}  // namespace parade
