/*
 * Lays out a pupil register on disk, runs a change of it in a forked child and reads the files
 * back for comparison. Position k in a Register, counted from 0, is pupil k + 1 on disk, so the
 * first pupil has the first record of naam.dat and data/1.dat. Changes and restarts go through the
 * same child runner, so a fault that kills the program leaves the test alive. The child hands back
 * nothing but the files under the root and its wait status.
 */
#include "tests/main/register_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "main/register_changes.h"
#include "shared/host/native/native_launcher.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "tests/support/program_run.h"

namespace parade::testing {

namespace fs = std::filesystem;

// Removes nothing: files already there for other pupils stay, so a root used again needs its data
// folder emptied first.
void WriteRegister(const TemporaryRoot& root, const Register& pupils) {
  std::string names;
  for (std::size_t k = 0; k < pupils.size(); ++k) {
    names += NameRecords({pupils[k].name.c_str()});
    root.Write("data/" + std::to_string(k + 1) + ".dat", pupils[k].results);
    if (pupils[k].log != kNoFile) {
      root.Write("data/" + std::to_string(k + 1) + ".log", pupils[k].log);
    }
    if (pupils[k].unkept != kNoFile) {
      root.Write("data/" + std::to_string(k + 1) + ".onv", pupils[k].unkept);
    }
  }
  root.Write("naam.dat", names);
}

Register ReadRegister(const TemporaryRoot& root) {
  const std::string names = root.Read("naam.dat");
  Register pupils;
  for (std::size_t k = 0; k < static_cast<std::size_t>(kMaxPupils); ++k) {
    // The third pupil's record is bytes 60 to 89. The min keeps substr from throwing when the file
    // is shorter; the empty record it then gives ends the list.
    std::string record = names.substr(std::min(names.size(), k * 30), 30);
    if (record.empty() || record[0] == ' ' || record[0] == '\0') break;
    while (!record.empty() && record.back() == ' ') record.pop_back();
    // A missing file reads as "(none)" and an empty one as "", so the loss of DIRK's empty result
    // file shows as a difference.
    const auto read = [&](const std::string& extension) {
      const fs::path file = fs::path("data") / (std::to_string(k + 1) + extension);
      return fs::exists(root.path() / file) ? root.Read(file) : kNoFile;
    };
    pupils.push_back({record, read(".dat"), read(".log"), read(".onv")});
  }
  for (std::size_t k = pupils.size(); k < static_cast<std::size_t>(kMaxPupils); ++k) {
    for (const char* extension : {".log", ".onv"}) {
      const std::string file = std::to_string(k + 1) + extension;
      EXPECT_FALSE(fs::exists(root.path() / "data" / file)) << file;
    }
  }
  return pupils;
}

namespace {
// COR has played no game since the answer log came, and DIRK none at all; the answers of one
// of BERT's games and one of EEF's could not be kept.
const Register kFive = {
    {"ANNA", std::string(10, 'a'), "anna goed\n"},
    {"BERT", std::string(20, 'b'), "bert fout\n", "1995-03-20 10:01:02 3\n"},
    {"COR", std::string(30, 'c'), kNoFile},
    {"DIRK", "", kNoFile},
    {"EEF", std::string(50, 'e'), "eef goed\neef fout\n", "1995-03-21 11:02:03 5\n"}};

std::unique_ptr<Console> QuietConsole() {
  ConsoleOptions options;
  options.virtual_clock = true;
  options.start_time_us = LocalMicroseconds("1995-03-27 10:00:00");
  options.fast_pacing = true;
  return Console::CreateInProcess(options);
}

int InProcess(const fs::path& root, const std::string& fault,
              const std::function<void(Platform&)>& work) {
  const pid_t child = fork();
  if (child == 0) {
    // Set in the child alone, so the fault does not carry over to the restart that follows.
    if (!fault.empty()) setenv("PARADE_FILE_FAULT", fault.c_str(), 1);
    // What blocks a change is said on the terminal; here the exit status tells.
    if (std::freopen("/dev/null", "w", stderr) == nullptr) _exit(4);
    const auto console = QuietConsole();
    Platform platform(*console, NativeHost(root, PARADE_PROGRAM_DIRECTORY, Settings{}), "WDSPEL0");
    try {
      work(platform);
    } catch (const PlatformFailure&) {
      _exit(3);  // the error screen
    }
    // Unlike exit, this runs no exit handlers and flushes no stdio buffers copied from the parent,
    // which could print test output twice.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}
}  // namespace

std::vector<Case> Cases() {
  Register four(kFive.begin(), kFive.begin() + 4);
  Register added = four;
  added.push_back({"ZED", "", kNoFile});
  Register without_bert = kFive;
  // Position 1 is pupil 2; COR, DIRK and EEF move up from 3, 4 and 5 to 2, 3 and 4.
  without_bert.erase(without_bert.begin() + 1);
  // Tests pick a case by its position, 0 to 2, so the order matters.
  return {
      {"adding a fifth pupil", four, [](Platform& p) { AddPupil(p, 5, "ZED"); }, added},
      {"deleting pupil 2 of 5", kFive, [](Platform& p) { DeletePupil(p, 2, 5); }, without_bert},
      {"deleting all", kFive, [](Platform& p) { DeleteAllPupils(p); }, {}},
  };
}

int RunChange(const fs::path& root, const std::string& fault,
              const std::function<void(Platform&)>& change) {
  return InProcess(root, fault, change);
}

int Restart(const fs::path& root) {
  return InProcess(root, "", [](Platform& platform) { FinishRegisterChange(platform); });
}

}  // namespace parade::testing
