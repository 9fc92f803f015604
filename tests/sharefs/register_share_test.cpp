// The register on a share whose rename is a copy and a delete (tests/sharefs), the share
// dropped at every step of each change: once it is back, the next start of the main program
// finishes or forgets the change, leaving the register before it or after it with every
// pupil's own results and answer log, and never a register that every start refuses.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "shared/host/native/child_process.h"
#include "tests/main/register_fixture.h"
#include "tests/support/run_and_wait.h"

namespace parade::testing {
namespace {

namespace fs = std::filesystem;

bool Mounted(const fs::path& mount) {
  struct stat inner {
  }, outer{};
  return stat(mount.c_str(), &inner) == 0 && stat(mount.parent_path().c_str(), &outer) == 0 &&
         inner.st_dev != outer.st_dev;
}

// The backing folder mounted through the share's file system, which drops the connection at
// step `drop_at` (0: never); unmounted again at the end.
class Share {
 public:
  Share(const fs::path& backing, long drop_at) : mount_(backing.string() + ".share") {
    fs::create_directory(mount_);
    const std::string program = PARADE_SHAREFS;
    if (StartProcess(
            {.program = program,
             .arguments = {program, backing.string(), mount_.string(), std::to_string(drop_at)}},
            server_) != 0) {
      ADD_FAILURE() << "the share's file system did not start";
      return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Mounted(mount_) && Running(server_) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(Mounted(mount_)) << "the share was not mounted at " << mount_;
  }
  ~Share() {
    // A dropped share answers nothing, not even whether it is mounted: its server tells.
    if (server_ > 0 && Running(server_)) {
      RunAndWait({"fusermount3", "-u", mount_.string()}, "/dev/null", "/dev/null");
      WaitForExit(server_);
    }
    fs::remove(mount_);
  }
  Share(const Share&) = delete;
  Share& operator=(const Share&) = delete;
  const fs::path& path() const { return mount_; }

 private:
  fs::path mount_;
  pid_t server_ = 0;
};

class RegisterOnAShare : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (access("/dev/fuse", R_OK | W_OK) != 0) {
      GTEST_SKIP() << "no /dev/fuse on this machine: the share's file system cannot be mounted";
    }
  }
};

// Whether the change came to its end before the drop.
bool CheckDroppedAt(const Case& test, long step) {
  TemporaryRoot backing;
  WriteRegister(backing, test.before);
  int status = 0;
  {
    Share share(backing.path(), step);
    status = RunChange(share.path(), "", test.change);
  }
  int restart = 0;
  {
    Share share(backing.path(), 0);
    restart = Restart(share.path());
  }
  const Register now = ReadRegister(backing);
  EXPECT_TRUE(WIFEXITED(restart) && WEXITSTATUS(restart) == 0)
      << test.what << ", dropped at step " << step << ": the start refused the register";
  EXPECT_TRUE(now == test.before || now == test.after)
      << test.what << ", dropped at step " << step << ": " << now.size() << " pupils, first "
      << (now.empty() ? "-" : now[0].name + " " + now[0].results);
  EXPECT_FALSE(fs::exists(backing.path() / "naamwijz.dat")) << test.what << " " << step;
  EXPECT_FALSE(fs::exists(backing.path() / "naamwijz.tmp")) << test.what << " " << step;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_P(RegisterOnAShare, DroppedAtEveryStepTheNextStartLeavesTheRegisterBeforeOrAfter) {
  const Case test = Cases()[static_cast<std::size_t>(GetParam())];
  long steps = 1;
  while (!CheckDroppedAt(test, steps) && !HasFailure()) ++steps;
  EXPECT_GT(steps, 5) << test.what;
}

// Adding, deleting one, deleting all.
INSTANTIATE_TEST_SUITE_P(Changes, RegisterOnAShare, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace parade::testing
