// Two sessions on one root, the first stopped at each file operation of its change while the
// second comes to the register: the second waits for the lock, and once the first goes on
// both are made, the second on the register as the first left it, never on what it had seen.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "main/register_changes.h"
#include "main/register_edits.h"
#include "shared/host/native/native_launcher.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "tests/support/class_files.h"
#include "tests/support/lock_waiters.h"
#include "tests/support/platform_fixture.h"

namespace parade::testing {
namespace {

namespace fs = std::filesystem;

using Change = std::function<void(Platform&)>;

// A session in a process of its own, doing one change; PARADE_FILE_FAULT as given.
pid_t StartSession(const fs::path& root, const std::string& fault, const Change& change) {
  const pid_t child = fork();
  if (child != 0) return child;
  if (fault.empty()) {
    unsetenv("PARADE_FILE_FAULT");
  } else {
    setenv("PARADE_FILE_FAULT", fault.c_str(), 1);
  }
  ConsoleOptions options;
  options.virtual_clock = true;
  options.start_time_us = LocalMicroseconds("1995-03-27 10:20:10");
  options.fast_pacing = true;
  const auto console = Console::CreateInProcess(options);
  Platform platform(*console, NativeHost(root, PARADE_PROGRAM_DIRECTORY, Settings{}), "WDSPEL0");
  try {
    change(platform);
  } catch (const PlatformFailure&) {
    _exit(3);
  }
  _exit(0);
}

int Await(pid_t session) {
  int status = 0;
  waitpid(session, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string kAnna(10, 'a');
const std::string kBert(20, 'b');
const std::string kCor(30, 'c');
const std::string kEef(50, 'e');
const std::string kRecord{3, 27, 95, 4, 30, 3, 12, 10, 2, 'j'};

const ClassFiles kFive{
    {"ANNA", "BERT", "COR", "DIRK", "EEF"},
    {{"1.dat", kAnna}, {"2.dat", kBert}, {"3.dat", kCor}, {"4.dat", ""}, {"5.dat", kEef}}};

// DIRK's game as the main program handed it over when DIRK was pupil 4.
void DirksGameEnds(Platform& platform) {
  const HandOff dirk{"4", KnownPupil{"DIRK", ""}};
  SaveResult(platform, GameResult{dirk, "10:15:40", 3, {12, 10, 2}, true});
}

struct Case {
  const char* what;
  ClassFiles before;
  Change first;
  Change second;
  ClassFiles after;
};

std::vector<Case> Cases() {
  const auto add = [](const char* name) { return [=](Platform& p) { AddName(p, name); }; };
  const auto remove = [](const char* name) { return [=](Platform& p) { DeleteName(p, name); }; };
  return {
      {"deleting BERT, then adding ZED",
       kFive,
       remove("BERT"),
       add("ZED"),
       {{"ANNA", "COR", "DIRK", "EEF", "ZED"},
        {{"1.dat", kAnna}, {"2.dat", kCor}, {"3.dat", ""}, {"4.dat", kEef}, {"5.dat", ""}}}},
      {"adding ZED, then adding YAN",
       kFive,
       add("ZED"),
       add("YAN"),
       {{"ANNA", "BERT", "COR", "DIRK", "EEF", "ZED", "YAN"},
        {{"1.dat", kAnna},
         {"2.dat", kBert},
         {"3.dat", kCor},
         {"4.dat", ""},
         {"5.dat", kEef},
         {"6.dat", ""},
         {"7.dat", ""}}}},
      {"adding ZED, then deleting ZED", kFive, add("ZED"), remove("ZED"), kFive},
      {"deleting BERT, then DIRK's game ends",
       kFive,
       remove("BERT"),
       DirksGameEnds,
       {{"ANNA", "COR", "DIRK", "EEF"},
        {{"1.dat", kAnna}, {"2.dat", kCor}, {"3.dat", kRecord}, {"4.dat", kEef}}}},
      {"DIRK's game ends, then deleting BERT",
       kFive,
       DirksGameEnds,
       remove("BERT"),
       {{"ANNA", "COR", "DIRK", "EEF"},
        {{"1.dat", kAnna}, {"2.dat", kCor}, {"3.dat", kRecord}, {"4.dat", kEef}}}},
      {"deleting all, then DIRK's game ends", kFive, DeleteAllPupils, DirksGameEnds, {}},
  };
}

// The first change's file operations: a failure at the last one still ends it.
long OperationsOf(const Case& test) {
  for (long n = 1;; ++n) {
    TemporaryRoot root;
    WriteClassFiles(root.path(), test.before);
    if (Await(StartSession(root.path(), std::to_string(n) + ":fail", test.first)) == 0) {
      return n - 1;
    }
  }
}

class Interleaving : public ::testing::TestWithParam<int> {};

TEST_P(Interleaving, TheSecondWaitsAtEveryStepOfTheFirstAndBothAreMade) {
  const Case test = Cases()[static_cast<std::size_t>(GetParam())];
  const long operations = OperationsOf(test);
  ASSERT_GT(operations, 2) << test.what;
  for (long n = 1; n <= operations; ++n) {
    SCOPED_TRACE(std::string(test.what) + ", the first stopped at operation " + std::to_string(n));
    TemporaryRoot root;
    WriteClassFiles(root.path(), test.before);
    const pid_t first = StartSession(root.path(), std::to_string(n) + ":stop", test.first);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, WUNTRACED), first);
    ASSERT_TRUE(WIFSTOPPED(status));
    const pid_t second = StartSession(root.path(), "", test.second);
    const bool waited = AwaitLockWaiter(root.path() / "parade.lck");
    kill(first, SIGCONT);
    EXPECT_EQ(Await(first), 0);
    EXPECT_EQ(Await(second), 0);
    ASSERT_TRUE(waited) << "the second session did not wait for the first";
    EXPECT_EQ(ReadClassFiles(root.path()), test.after);
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, Interleaving, ::testing::Range(0, 6));

// A change stopped on the way by a power cut, and another session adding a name while the
// next start finishes it: the start is a change like any other.
TEST(InterleavingStart, TheStartsRecoveryHoldsTheLockLikeAChange) {
  // The first operation after which a killed deletion of BERT has left its change record.
  long cut = 1;
  for (;; ++cut) {
    TemporaryRoot root;
    WriteClassFiles(root.path(), kFive);
    Await(StartSession(root.path(), std::to_string(cut) + ":kill",
                       [](Platform& p) { DeleteName(p, "BERT"); }));
    if (fs::exists(root.path() / "naamwijz.dat")) break;
    ASSERT_LT(cut, 200) << "no deletion left its change record";
  }
  const ClassFiles after{
      {"ANNA", "COR", "DIRK", "EEF", "ZED"},
      {{"1.dat", kAnna}, {"2.dat", kCor}, {"3.dat", ""}, {"4.dat", kEef}, {"5.dat", ""}}};
  for (long n = 1;; ++n) {
    SCOPED_TRACE("the start stopped at operation " + std::to_string(n));
    TemporaryRoot root;
    WriteClassFiles(root.path(), kFive);
    Await(StartSession(root.path(), std::to_string(cut) + ":kill",
                       [](Platform& p) { DeleteName(p, "BERT"); }));
    ASSERT_TRUE(fs::exists(root.path() / "naamwijz.dat"));
    const pid_t start = StartSession(root.path(), std::to_string(n) + ":stop",
                                     [](Platform& p) { FinishRegisterChange(p); });
    int status = 0;
    ASSERT_EQ(waitpid(start, &status, WUNTRACED), start);
    if (!WIFSTOPPED(status)) break;  // the recovery has fewer operations: all were tried
    const pid_t adding = StartSession(root.path(), "", [](Platform& p) { AddName(p, "ZED"); });
    const bool waited = AwaitLockWaiter(root.path() / "parade.lck");
    kill(start, SIGCONT);
    EXPECT_EQ(Await(start), 0);
    EXPECT_EQ(Await(adding), 0);
    ASSERT_TRUE(waited) << "adding a name did not wait for the start";
    EXPECT_EQ(ReadClassFiles(root.path()), after);
  }
}

}  // namespace
}  // namespace parade::testing
