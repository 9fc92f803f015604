// The root's locks between sessions: each RootLocks opens the lock file for itself, as a
// session on another computer would, so two of them in one test take turns as two sessions do.
#include "shared/machine/root_locks.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "shared/machine/console.h"
#include "shared/machine/platform.h"
#include "tests/platform-host/expect_failure.h"
#include "tests/support/platform_fixture.h"

namespace parade {
namespace {

using std::chrono::milliseconds;
using testing::ExpectFailure;

// With no time to wait, LockRegister answers at once, so a refusal shows up as false instead of a
// test that hangs.
constexpr milliseconds kNow{0};

class RootLocksTest : public ::testing::Test {
 protected:
  // Declared before the locks because members are built in this order, and both locks take a
  // reference to the console and the path of the root.
  std::unique_ptr<Console> console_ = Console::CreateInProcess({});
  testing::TemporaryRoot root_;
  RootLocks first_{*console_, root_.path()};
  RootLocks second_{*console_, root_.path()};
};

TEST_F(RootLocksTest, SharedLocksGoTogetherAndAnExclusiveOneGoesAlone) {
  struct Case {
    const char* what;
    LockKind held;
    LockKind asked;
    bool granted;
  };
  for (const Case& c :
       {Case{"two readers", LockKind::kShared, LockKind::kShared, true},
        Case{"a change while reading", LockKind::kShared, LockKind::kExclusive, false},
        Case{"reading while changing", LockKind::kExclusive, LockKind::kShared, false},
        Case{"two changes", LockKind::kExclusive, LockKind::kExclusive, false}}) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(first_.LockRegister(c.held, kNow));
    // Nothing can release the first lock during these 50 ms, since this same thread holds it. A
    // refused case therefore runs out its wait and returns false.
    EXPECT_EQ(second_.LockRegister(c.asked, milliseconds{50}), c.granted);
    if (c.granted) second_.UnlockRegister();
    first_.UnlockRegister();
    // Once let go, the lock is free for the other.
    EXPECT_TRUE(second_.LockRegister(c.asked, kNow));
    // Both objects live on through the loop, so each case must leave the register free for the
    // next.
    second_.UnlockRegister();
  }
  // The file stays behind after the last unlock, so its presence alone does not mean that somebody
  // holds a lock.
  EXPECT_TRUE(std::filesystem::exists(root_.path() / "parade.lck"));
}

TEST_F(RootLocksTest, ALockTakenAgainGoesOnlyAtTheLastUnlock) {
  ASSERT_TRUE(first_.LockRegister(LockKind::kExclusive, kNow));
  ASSERT_TRUE(first_.LockRegister(LockKind::kExclusive, kNow));
  // Three locks are now held. After two unlocks one is left, and it still keeps out even a reader,
  // although the last one taken was shared.
  ASSERT_TRUE(first_.LockRegister(LockKind::kShared, kNow));
  first_.UnlockRegister();
  first_.UnlockRegister();
  EXPECT_FALSE(second_.LockRegister(LockKind::kShared, kNow));
  first_.UnlockRegister();
  EXPECT_TRUE(second_.LockRegister(LockKind::kShared, kNow));
  // A shared lock made exclusive could wait for a session that waits for it.
  ExpectFailure(failure::kIllegalFunctionCall,
                [&] { second_.LockRegister(LockKind::kExclusive, kNow); });
  second_.UnlockRegister();
}

TEST_F(RootLocksTest, AWaitEndsWhenTheHolderLetsGo) {
  ASSERT_TRUE(first_.LockRegister(LockKind::kExclusive, kNow));
  std::thread holder([&] {
    std::this_thread::sleep_for(milliseconds{300});
    first_.UnlockRegister();
  });
  // This is EXPECT rather than ASSERT because a fatal failure would leave the body before the
  // join, and destroying a joinable std::thread ends the whole process.
  EXPECT_TRUE(second_.LockRegister(LockKind::kExclusive, RootLocks::kUntilFree));
  holder.join();
  second_.UnlockRegister();
}

TEST_F(RootLocksTest, ALockOfAKilledProgramGoesWithIt) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    const auto console = Console::CreateInProcess({});
    // The child opens the lock for itself instead of using the inherited first_, so that the lock
    // belongs to the process about to be killed.
    RootLocks locks(*console, root_.path());
    const bool locked = locks.LockRegister(LockKind::kExclusive, kNow);
    (void)!write(ready[1], locked ? "y" : "n", 1);
    pause();
    _exit(0);
  }
  char answer = 0;
  // The read blocks until the child has reported, so the refusal below cannot be tested before the
  // lock is taken.
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  EXPECT_FALSE(first_.LockRegister(LockKind::kShared, kNow));
  // SIGKILL cannot be caught, so neither an unlock nor a destructor runs in the child. Waiting for
  // its end makes sure that the system has closed its files.
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_TRUE(first_.LockRegister(LockKind::kExclusive, RootLocks::kUntilFree));
  first_.UnlockRegister();
  close(ready[0]);
  close(ready[1]);
}

TEST_F(RootLocksTest, AWaitUntilFreeEndsWithTheSession) {
  ASSERT_TRUE(first_.LockRegister(LockKind::kExclusive, kNow));
  // A console of its own lets this session be closed while the holder's session goes on.
  const auto waiting_console = Console::CreateInProcess({});
  RootLocks waiting(*waiting_console, root_.path());
  std::thread closer([&] {
    std::this_thread::sleep_for(milliseconds{300});
    waiting_console->Close();
  });
  // The holder does not let go during the wait, so only the closing console can end it, and it
  // does so by throwing rather than by returning false.
  EXPECT_THROW(waiting.LockRegister(LockKind::kShared, RootLocks::kUntilFree), SessionEnded);
  closer.join();
  first_.UnlockRegister();
}

TEST_F(RootLocksTest, EverySessionHasAPlaceOfItsOwnUntilItEnds) {
  EXPECT_EQ(first_.ClaimPlace(), 1);
  EXPECT_EQ(first_.ClaimPlace(), 1);
  EXPECT_EQ(second_.ClaimPlace(), 2);
  {
    RootLocks third(*console_, root_.path());
    EXPECT_EQ(third.ClaimPlace(), 3);
  }
  // The third has ended: its place is free again, and a place is no register lock.
  RootLocks fourth(*console_, root_.path());
  // First and second still hold 1 and 2, so the lowest free number is 3.
  EXPECT_EQ(fourth.ClaimPlace(), 3);
  EXPECT_TRUE(fourth.LockRegister(LockKind::kExclusive, kNow));
  fourth.UnlockRegister();
}

}  // namespace
}  // namespace parade
