// A program waiting for a key must not burn the processor: it sleeps on the console.
#include <gtest/gtest.h>

#include <thread>

#include "shared/machine/console.h"
#include "tests/support/platform_fixture.h"
#include "tests/window/session_processes.h"

namespace parade::testing {
namespace {

using namespace std::chrono_literals;

TEST(IdleTest, ProgramWaitingForAKeyUsesUnderOnePercentOfACore) {
  TemporaryRoot root;
  // A console of this test, handed down as a program's parent would: no window, real clock.
  std::unique_ptr<Console> console = Console::CreateShared(ConsoleOptions{});
  console->Export();
  const pid_t probe = Start({ProgramPath("KEYPROBE").string(), (root.path() / "keys").string()},
                            {{"PARADE_ROOT", root.path().string()},
                             {"DISPLAY", std::nullopt},
                             {"WAYLAND_DISPLAY", std::nullopt}});
  ASSERT_NE(probe, 0);

  // Once it has drawn its first screen (paced as on the PC of the time), it only waits.
  for (int attempt = 0; attempt < 500 && console->Programs().empty(); ++attempt) {
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_EQ(console->Programs().size(), 1u);
  std::this_thread::sleep_for(1s);

  const double start_processor = ProcessorSeconds(probe);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(3s);
  const double used = ProcessorSeconds(probe) - start_processor;
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(used / elapsed, 0.01) << used << " s of processor time in " << elapsed << " s";

  // It still answers: a key ends it.
  console->PushKey(27);
  EXPECT_EQ(AwaitExit(probe, 10s), 0);
}

}  // namespace
}  // namespace parade::testing
