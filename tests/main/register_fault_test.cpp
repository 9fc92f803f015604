// The register under injected faults: each change, stopped or failed at every one of its file
// operations, leaves after the next start of the main program the register before it or the
// register after it, and every pupil's own results and answer log.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "main/register_changes.h"
#include "shared/host/native/native_launcher.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "tests/main/main_run.h"

namespace parade::testing {
namespace {

namespace fs = std::filesystem;

// A pupil's name with the bytes of its result file and of its answer log, each "(none)" when
// there is no such file.
struct Pupil {
  std::string name;
  std::string results;
  std::string log;
  bool operator==(const Pupil&) const = default;
};
using Register = std::vector<Pupil>;

const std::string kNoFile = "(none)";

// The roots of these runs lie in memory where the machine has a file system there: the faults
// stop the program, never the disk, and a flush to a disk costs milliseconds, some thousands of
// times over.
fs::path RootsFolder() {
  const fs::path memory = "/dev/shm";
  return fs::is_directory(memory) && access(memory.c_str(), W_OK) == 0 ? memory
                                                                       : fs::temp_directory_path();
}

void WriteRegister(const TemporaryRoot& root, const Register& pupils) {
  std::string names;
  for (std::size_t k = 0; k < pupils.size(); ++k) {
    names += NameRecords({pupils[k].name.c_str()});
    root.Write("data/" + std::to_string(k + 1) + ".dat", pupils[k].results);
    if (pupils[k].log != kNoFile)
      root.Write("data/" + std::to_string(k + 1) + ".log", pupils[k].log);
  }
  root.Write("naam.dat", names);
}

// The register as the files hold it, read the way the listing reads it.
Register ReadRegister(const TemporaryRoot& root) {
  const std::string names = root.Read("naam.dat");
  Register pupils;
  for (std::size_t k = 0; k < static_cast<std::size_t>(kMaxPupils); ++k) {
    std::string record = names.substr(std::min(names.size(), k * 30), 30);
    if (record.empty() || record[0] == ' ' || record[0] == '\0') break;
    while (!record.empty() && record.back() == ' ') record.pop_back();
    const auto read = [&](const std::string& extension) {
      const fs::path file = fs::path("data") / (std::to_string(k + 1) + extension);
      return fs::exists(root.path() / file) ? root.Read(file) : kNoFile;
    };
    pupils.push_back({record, read(".dat"), read(".log")});
  }
  // No log may be left behind beyond the register, nor stand in a later pupil's way.
  for (std::size_t k = pupils.size(); k < static_cast<std::size_t>(kMaxPupils); ++k) {
    EXPECT_FALSE(fs::exists(root.path() / "data" / (std::to_string(k + 1) + ".log"))) << k + 1;
  }
  return pupils;
}

std::unique_ptr<Console> QuietConsole() {
  ConsoleOptions options;
  options.virtual_clock = true;
  options.start_time_us = LocalMicroseconds("1995-03-27 10:00:00");
  options.fast_pacing = true;
  return Console::CreateInProcess(options);
}

// Runs the change in a process of its own with PARADE_FILE_FAULT set to the fault, as the
// main program would run it, and returns how that process ended (waitpid's status).
int RunWithFault(const fs::path& root, const std::string& fault,
                 const std::function<void(Platform&)>& change) {
  const pid_t child = fork();
  if (child == 0) {
    setenv("PARADE_FILE_FAULT", fault.c_str(), 1);
    const auto console = QuietConsole();
    Platform platform(*console, NativeHost(root, PARADE_PROGRAM_DIRECTORY, Settings{}), "WDSPEL0");
    try {
      change(platform);
    } catch (const PlatformFailure&) {
      _exit(3);  // the error screen
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// What the main program's start does with the register, here without the fault.
void Restart(const fs::path& root) {
  const auto console = QuietConsole();
  Platform platform(*console, NativeHost(root, PARADE_PROGRAM_DIRECTORY, Settings{}), "WDSPEL0");
  FinishRegisterChange(platform);
}

struct Case {
  const char* what;
  Register before;
  std::function<void(Platform&)> change;
  Register after;
};

// COR has played no game since the answer log came, and DIRK none at all.
const Register kFive = {{"ANNA", std::string(10, 'a'), "anna goed\n"},
                        {"BERT", std::string(20, 'b'), "bert fout\n"},
                        {"COR", std::string(30, 'c'), kNoFile},
                        {"DIRK", "", kNoFile},
                        {"EEF", std::string(50, 'e'), "eef goed\neef fout\n"}};

std::vector<Case> Cases() {
  Register four(kFive.begin(), kFive.begin() + 4);
  Register added = four;
  added.push_back({"ZED", "", kNoFile});
  Register without_bert = kFive;
  without_bert.erase(without_bert.begin() + 1);
  return {
      {"adding a fifth pupil", four, [](Platform& p) { AddPupil(p, 5, "ZED"); }, added},
      {"deleting pupil 2 of 5", kFive, [](Platform& p) { DeletePupil(p, 2, 5); }, without_bert},
      {"deleting all", kFive, [](Platform& p) { DeleteAllPupils(p); }, {}},
  };
}

// Runs the case with the fault at operation n; true when the change came to its end without
// meeting the fault, that is when n lies past its last operation.
bool CheckAt(const Case& test, long n, const std::string& mode) {
  TemporaryRoot root(RootsFolder());
  WriteRegister(root, test.before);
  const int status = RunWithFault(root.path(), std::to_string(n) + ":" + mode, test.change);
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
  TemporaryRoot root(RootsFolder());
  WriteRegister(root, test.before);
  ASSERT_EQ(RunWithFault(root.path(), "", test.change), 0);
  EXPECT_EQ(ReadRegister(root), test.after) << test.what;
}

// Adding, deleting one, deleting all.
INSTANTIATE_TEST_SUITE_P(Changes, RegisterFaults, ::testing::Values(0, 1, 2));

TEST(RegisterFaultModes, KillEndAndFailStopTheProgramAsAskedFor) {
  const Case test = Cases()[1];
  TemporaryRoot root(RootsFolder());
  WriteRegister(root, test.before);
  int status = RunWithFault(root.path(), "9:kill", test.change);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  status = RunWithFault(root.path(), "9:end", test.change);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  status = RunWithFault(root.path(), "9:fail", test.change);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
}

}  // namespace
}  // namespace parade::testing
