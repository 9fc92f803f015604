// The animations without a delay of their own, performed by the games' own routines at the
// period pace on a virtual clock, against how long they took on a PC of the time; with fast
// pacing they take no time. (Real waiting is measured in bench/pacing.)
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "games/game3/game3.h"
#include "games/game5/game5.h"
#include "games/game6/game6.h"
#include "shared/host/native/native_launcher.h"

namespace parade {
namespace {

class AnimationTest : public ::testing::Test {
 protected:
  explicit AnimationTest(bool fast = false) {
    ConsoleOptions options;
    options.virtual_clock = true;
    options.fast_pacing = fast;
    console_ = Console::CreateInProcess(options);
    const std::filesystem::path root = std::filesystem::temp_directory_path();
    platform_ = std::make_unique<Platform>(*console_, NativeHost(root, root, Settings{}), "test");
    platform_->SetGraphicsMode(1, 1);
  }

  // Virtual seconds the animation takes, up to what the next key read waits off.
  double Seconds(const std::function<void(Platform&)>& animation) {
    const std::int64_t start = console_->NowMicroseconds();
    animation(*platform_);
    platform_->Inkey();
    return static_cast<double>(console_->NowMicroseconds() - start) / 1e6;
  }

  std::unique_ptr<Console> console_;
  std::unique_ptr<Platform> platform_;
};

TEST_F(AnimationTest, SlideShowScreenRollsUpInOneToThreeSeconds) {
  const double seconds = Seconds(game6::RollUpScreen);  // 178 pastes of 439x11
  EXPECT_GE(seconds, 1.0);
  EXPECT_LE(seconds, 3.0);
}

TEST_F(AnimationTest, TestSignGrowsInAFewTenthsOfASecondThenStandsASecond) {
  constexpr double kStanding = 1.0;  // the pause of 100 hundredths after the growth
  for (const int t : {1, game5::kSignCount}) {
    const double growing = Seconds([t](Platform& platform) { game5::GrowSign(platform, t); }) -
                           kStanding;  // 11 copies of up to 97x72
    EXPECT_GE(growing, 0.1) << "sign " << t;
    EXPECT_LE(growing, 0.5) << "sign " << t;
  }
}

TEST_F(AnimationTest, JackpotReelsShowAFewDozenImagesASecond) {
  constexpr int kImages = 60;
  const double seconds = Seconds([](Platform& platform) {
    for (int i = 0; i < kImages; ++i)
      game3::ShowReel(platform, i % 3 + 1, static_cast<char>('a' + i % 12));
  });  // copies of 85x72
  EXPECT_GE(kImages / seconds, 20.0);
  EXPECT_LE(kImages / seconds, 60.0);
}

class FastAnimationTest : public AnimationTest {
 protected:
  FastAnimationTest() : AnimationTest(true) {}
};

TEST_F(FastAnimationTest, AnimationsTakeNoTime) {
  EXPECT_EQ(Seconds(game6::RollUpScreen), 0.0);
  EXPECT_EQ(Seconds([](Platform& platform) { game3::ShowReel(platform, 1, 'a'); }), 0.0);
}

}  // namespace
}  // namespace parade
