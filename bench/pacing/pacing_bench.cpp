// The pacing model against the animations that have no delay of their own, on a virtual clock:
// how long each takes as the programs perform it. Then the same rolling-up screen on the real
// clock, to see that the waits the model asks for are the waits that happen.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "shared/host/native/native_launcher.h"
#include "shared/machine/platform.h"

namespace parade {
namespace {

using Animation = std::function<void(Platform&)>;

// Copies a rectangle of the hidden page to the visible page, as the programs' CopyRegion.
void CopyRegion(Platform& platform, int x1, int y1, int x2, int y2, int x, int y) {
  platform.SetDrawingPage(0);
  platform.Capture(x1, y1, x2, y2);
  platform.SetDrawingPage(1);
  platform.Paste(x, y, PasteMode::kReplace);
}

// Picture 5 of the story: (0,0)-(469,285) in two bands of 144 rows, to (85, 31).
void TwoBands(Platform& platform) {
  for (const int a : {0, 142}) CopyRegion(platform, 0, a, 469, a + 143, 85, a + 31);
}

// The slide show's screen: one capture of (200,237)-(638,247), pasted at y = 237 .. 60.
void RollUp(Platform& platform) {
  platform.SetDrawingPage(1);
  platform.Capture(200, 237, 638, 247);
  for (int y = 237; y >= 60; --y) platform.Paste(200, y, PasteMode::kReplace);
}

// The test's growing sign: 11 copies growing by two pixels a side, up to 97x72.
void GrowSign(Platform& platform) {
  const int x = 100;
  const int y = 100;
  for (int a = 1; a <= 11; ++a) {
    const int k = 2 * a;
    CopyRegion(platform, x - k + 21, y - k - 1, x + k + 73, y + k + 26, 273 - k, 152 - k);
  }
}

constexpr int kReelImages = 300;

// The jackpot: reel images of 85x72 copied to the three reels in turn.
void Reels(Platform& platform) {
  for (int i = 0; i < kReelImages; ++i) {
    const int reel = i % 3 + 1;
    const int sign_x = 10 + 90 * (i % 6);
    CopyRegion(platform, sign_x, 200, sign_x + 84, 271, 91 * reel + 234, 111);
  }
}

double Seconds(Platform& platform, const Animation& animation) {
  const std::int64_t start = platform.console().NowMicroseconds();
  animation(platform);
  platform.Inkey();  // what comes next reads the keyboard or the clock, which waits off the rest
  return static_cast<double>(platform.console().NowMicroseconds() - start) / 1e6;
}

std::unique_ptr<Platform> MakePlatform(Console& console) {
  const auto root = std::filesystem::temp_directory_path();
  auto platform = std::make_unique<Platform>(console, NativeHost(root, root, Settings{}), "BENCH");
  platform->SetGraphicsMode(0, 1);
  return platform;
}

}  // namespace
}  // namespace parade

int main() {
  using namespace parade;
  std::printf("pacing model: %lld us per operation + bytes x %.1f us\n",
              static_cast<long long>(PacingMeter::CostMicroseconds(0)),
              static_cast<double>(PacingMeter::CostMicroseconds(1000000) -
                                  PacingMeter::CostMicroseconds(0)) /
                  1e6);

  ConsoleOptions virtual_options;
  virtual_options.virtual_clock = true;
  auto virtual_console = Console::CreateInProcess(virtual_options);
  auto platform = MakePlatform(*virtual_console);
  std::printf("virtual clock, pacing = period:\n");
  std::printf("  picture 470x286 in two bands          %6.3f s   (aim: a visible fraction)\n",
              Seconds(*platform, TwoBands));
  const double roll = Seconds(*platform, RollUp);
  std::printf("  rolling up, 178 pastes of 439x11      %6.3f s   (aim: 1 to 3)\n", roll);
  std::printf("  growing sign, 11 copies to 97x72      %6.3f s   (aim: a few tenths)\n",
              Seconds(*platform, GrowSign));
  const double reels = Seconds(*platform, Reels);
  std::printf("  reel images of 85x72                  %6.1f /s  (aim: a few dozen)\n",
              kReelImages / reels);

  ConsoleOptions fast_options;
  fast_options.virtual_clock = true;
  fast_options.fast_pacing = true;
  auto fast_console = Console::CreateInProcess(fast_options);
  auto fast_platform = MakePlatform(*fast_console);
  std::printf("virtual clock, pacing = fast: rolling up %.3f s\n", Seconds(*fast_platform, RollUp));

  auto real_console = Console::CreateInProcess(ConsoleOptions{});
  auto real_platform = MakePlatform(*real_console);
  const double real_roll = Seconds(*real_platform, RollUp);
  std::printf("real clock, pacing = period: rolling up %.3f s, %.3f of the model\n", real_roll,
              real_roll / roll);
  return 0;
}
