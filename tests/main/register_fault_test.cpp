// The register under injected faults: each change, stopped or failed at every one of its file
// operations, leaves after the next start of the main program the register before it or the
// register after it, and every pupil's own results and answer log.
#include <sys/wait.h>

#include <csignal>
#include <string>

#include "tests/main/register_fixture.h"

namespace parade::testing {
namespace {

namespace fs = std::filesystem;

// Runs the case with the fault at operation n; true when the change came to its end without
// meeting the fault, that is when n lies past its last operation.
bool CheckAt(const Case& test, long n, const std::string& mode) {
  TemporaryRoot root;
  WriteRegister(root, test.before);
  const int status = RunChange(root.path(), std::to_string(n) + ":" + mode, test.change);
  Restart(root.path());
  const Register now = ReadRegister(root);
  EXPECT_TRUE(now == test.before || now == test.after)
      << test.what << ", " << mode << " at operation " << n << ": " << now.size()
      << " pupils, first " << (now.empty() ? "-" : now[0].name + " " + now[0].results);
  EXPECT_FALSE(fs::exists(root.path() / "naamwijz.dat")) << test.what << " " << n;
  EXPECT_FALSE(fs::exists(root.path() / "naamwijz.tmp")) << test.what << " " << n;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class RegisterFaults : public ::testing::TestWithParam<int> {};

TEST_P(RegisterFaults, StoppedOrFailedAtEveryOperationTheChangeIsWhollyDoneOrNotAtAll) {
  const Case test = Cases()[static_cast<std::size_t>(GetParam())];
  // A failing operation ends the change; the first n it survives is past its last operation.
  long operations = 0;
  while (!CheckAt(test, operations + 1, "fail")) ++operations;
  ASSERT_GT(operations, 3) << test.what;
  for (const std::string mode : {"kill", "end", "full"}) {
    for (long n = 1; n <= operations; ++n) CheckAt(test, n, mode);
  }
  // Without a fault the change is made.
  TemporaryRoot root;
  WriteRegister(root, test.before);
  ASSERT_EQ(RunChange(root.path(), "", test.change), 0);
  EXPECT_EQ(ReadRegister(root), test.after) << test.what;
}

// Adding, deleting one, deleting all.
INSTANTIATE_TEST_SUITE_P(Changes, RegisterFaults, ::testing::Values(0, 1, 2));

TEST(RegisterFaultModes, KillEndAndFailStopTheProgramAsAskedFor) {
  const Case test = Cases()[1];
  TemporaryRoot root;
  WriteRegister(root, test.before);
  int status = RunChange(root.path(), "9:kill", test.change);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  status = RunChange(root.path(), "9:end", test.change);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  status = RunChange(root.path(), "9:fail", test.change);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
}

}  // namespace
}  // namespace parade::testing
