// The jackpot's reels as a pupil sees them at the period pace: the game's own spin on the real
// clock with no key waiting, stopped with the space bar after a few seconds; counts the reel
// images drawn.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "games/game3/game3.h"
#include "shared/host/native/native_launcher.h"

namespace parade {
namespace {

constexpr double kSpinSeconds = 3.0;

int Run() {
  const std::filesystem::path root = std::filesystem::temp_directory_path();
  std::unique_ptr<Console> console = Console::CreateInProcess(ConsoleOptions{});
  Platform platform(*console, NativeHost(root, root, Settings{}), "jackpot-bench");
  platform.SetGraphicsMode(1, 1);
  platform.Randomize(0);
  game3::State state;
  state.Signs = "abcdefghijkl";
  state.Target = 'a';
  std::thread pupil([&] {
    std::this_thread::sleep_for(std::chrono::duration<double>(kSpinSeconds));
    console->PushKey(' ');
  });
  const auto start = std::chrono::steady_clock::now();
  const std::uint64_t before = console->DisplayChanges();
  SpinReels(platform, state);
  const std::uint64_t images = console->DisplayChanges() - before;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  pupil.join();
  std::printf("jackpot reels at the period pace: %llu reel images in %.2f s, %.1f a second\n",
              static_cast<unsigned long long>(images), seconds,
              static_cast<double>(images) / seconds);
  return 0;
}

}  // namespace
}  // namespace parade

int main() {
  return parade::Run();
}
