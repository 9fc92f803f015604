// Waiting for the register's lock while another session holds it: after a moment the status
// strip says so, and when the lock comes the strip shows again what it showed.
#include "shared/pupilfiles/register_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "shared/host/native/native_launcher.h"
#include "tests/support/platform_fixture.h"

namespace parade::testing {
namespace {

using std::chrono::milliseconds;

constexpr int kStatusTop = 322;
constexpr int kStatusBottom = 348;

// The colours of the status strip of the visible page, row by row.
std::vector<int> StatusStrip(const Console& console) {
  std::vector<int> pixels;
  for (int y = kStatusTop; y <= kStatusBottom; ++y) {
    for (int x = 0; x < 640; ++x) pixels.push_back(PagePixel(console, 1, x, y));
  }
  return pixels;
}

class RegisterLockTest : public ::testing::Test {
 protected:
  RegisterLockTest() {
    console_ = Console::CreateShared({});
    platform_ = std::make_unique<Platform>(
        *console_, NativeHost(root_.path(), PARADE_PROGRAM_DIRECTORY, Settings{}), "test");
    platform_->SetGraphicsMode(1, 1);
    // What a program showed in the strip when it came to the lock.
    for (int x = 0; x < 640; x += 16) platform_->Fill(x, kStatusTop, x + 7, kStatusBottom, 2);
  }

  TemporaryRoot root_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Platform> platform_;
};

TEST_F(RegisterLockTest, AFreeLockIsTakenWithoutAChangeOnTheScreen) {
  const std::uint64_t changes = console_->DisplayChanges();
  { const RegisterLock lock(*platform_, LockKind::kExclusive); }
  { const RegisterLock lock(*platform_, LockKind::kShared); }
  EXPECT_EQ(console_->DisplayChanges(), changes);
}

TEST_F(RegisterLockTest, AWaitIsToldInTheStatusStripUntilTheLockComes) {
  const std::vector<int> before = StatusStrip(*console_);
  // Another session holds the lock: a platform of its own on the root.
  const auto other_console = Console::CreateInProcess({});
  Platform other(*other_console, NativeHost(root_.path(), PARADE_PROGRAM_DIRECTORY, Settings{}),
                 "other");
  ASSERT_TRUE(other.locks().LockRegister(LockKind::kExclusive, milliseconds{0}));

  // This session waits for it in a process of its own, on the shared console.
  const pid_t waiting = fork();
  if (waiting == 0) {
    bool held = false;
    {
      const RegisterLock lock(*platform_, LockKind::kShared);
      held = true;
    }
    _exit(held ? 0 : 1);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::vector<int> strip = StatusStrip(*console_);
  while (strip == before && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(milliseconds{20});
    strip = StatusStrip(*console_);
  }
  // Dark grey with yellow text, and nothing of what was there.
  EXPECT_NE(std::count(strip.begin(), strip.end(), 14), 0);
  EXPECT_EQ(std::count(strip.begin(), strip.end(), 14) + std::count(strip.begin(), strip.end(), 8),
            static_cast<long>(strip.size()));
  int status = -1;
  EXPECT_EQ(waitpid(waiting, &status, WNOHANG), 0) << "the wait ended while the lock was held";

  other.locks().UnlockRegister();
  ASSERT_EQ(waitpid(waiting, &status, 0), waiting);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(StatusStrip(*console_), before);
}

}  // namespace
}  // namespace parade::testing
