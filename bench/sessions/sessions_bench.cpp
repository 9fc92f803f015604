// What taking turns costs on one root. Interleaved run by run in one process:
//   - a game's result saved as now: the register's lock, the pupil found again by name and
//     results, the record appended, the lock let go;
//   - the same record appended to the same file as one session alone did it, no lock and no
//     look-up (open, length, write, close with its flush to disk).
// Then, between two processes: how long after the holder lets go of the lock the waiting one
// has it (the kernel wakes the waiter; no polling), beside a byte through a pipe between the
// same two processes. Prints the medians and both ratios.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "shared/host/native/native_launcher.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/pupilfiles/register_lock.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double Microseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::micro>(to - from).count();
}

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

// A class of 34 pupils with 20 games each.
void MakeClass(const fs::path& root) {
  fs::create_directories(root / "data");
  std::string names;
  const std::string record{3, 20, 95, 2, 0, 1, 12, 12, 0, 'j'};
  for (int k = 1; k <= parade::kMaxPupils; ++k) {
    names += parade::EncodeNameRecord("LEERLING " + std::to_string(k));
    std::string results;
    for (int g = 0; g < 20; ++g) results += record;
    std::ofstream(root / "data" / (std::to_string(k) + ".dat"), std::ios::binary) << results;
  }
  std::ofstream(root / "naam.dat", std::ios::binary) << names;
}

// A session on the root; it starts no program, so any folder serves as the programs'.
std::unique_ptr<parade::Platform> PlatformOn(parade::Console& console, const fs::path& root) {
  return std::make_unique<parade::Platform>(
      console, parade::NativeHost(root, root, parade::Settings{}), "BENCH");
}

// Appends as a single session did: the record after the last whole one.
void AppendAlone(parade::Platform& platform, const std::string& record) {
  parade::RecordFiles& files = platform.files();
  const int file = files.Open(parade::ResultFilePath("17"), parade::kResultRecordLength);
  const long number = std::lrint(static_cast<double>(files.Lof(file)) / 10 + 1);
  files.Put(file, number, record);
  files.Close(file);
}

// The waiting process: takes the lock as soon as it can and tells when it had it.
void Waiter(const fs::path& root, int ready, int told, int runs) {
  const auto console = parade::Console::CreateInProcess({});
  const auto platform = PlatformOn(*console, root);
  char go = 0;
  for (int r = 0; r < runs; ++r) {
    if (read(ready, &go, 1) != 1) _exit(1);  // the holder has the lock now
    platform->locks().LockRegister(parade::LockKind::kExclusive, parade::RootLocks::kUntilFree);
    const std::int64_t had = Now();
    platform->locks().UnlockRegister();
    if (write(told, &had, sizeof had) != sizeof had) _exit(1);
    // The pipe's turn: wake on a byte and tell when.
    if (read(ready, &go, 1) != 1) _exit(1);
    const std::int64_t woken = Now();
    if (write(told, &woken, sizeof woken) != sizeof woken) _exit(1);
  }
  _exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sessions-bench ROOT RUNS\n");
    return 2;
  }
  const fs::path root = argv[1];
  const int runs = std::max(1, std::atoi(argv[2]));
  MakeClass(root);
  const auto console = parade::Console::CreateInProcess({});
  const auto platform = PlatformOn(*console, root);

  parade::KnownPupil known{"LEERLING 17", {}};
  {
    const parade::RegisterLock lock(*platform, parade::LockKind::kShared);
    parade::FindPupil(*platform, known);
  }
  const parade::GameResult game{{"17", known}, "10:00:00", 1, {12, 12, 0}, true};
  const std::string record = parade::ResultRecord(game, "03-27-1995", "10:02:00");
  std::vector<double> locked, alone;
  for (int r = 0; r < runs; ++r) {
    const bool locked_first = r % 2 == 0;
    for (int turn = 0; turn < 2; ++turn) {
      const auto start = Clock::now();
      if ((turn == 0) == locked_first) {
        parade::SaveResult(*platform, game);
        locked.push_back(Microseconds(start, Clock::now()));
      } else {
        AppendAlone(*platform, record);
        alone.push_back(Microseconds(start, Clock::now()));
      }
    }
  }

  int ready[2], told[2];
  if (pipe(ready) != 0 || pipe(told) != 0) return 1;
  const pid_t waiter = fork();
  if (waiter == 0) Waiter(root, ready[0], told[1], runs);
  std::vector<double> hand_over, pipe_wake;
  for (int r = 0; r < runs; ++r) {
    platform->locks().LockRegister(parade::LockKind::kExclusive, std::chrono::milliseconds{0});
    if (write(ready[1], "g", 1) != 1) return 1;
    usleep(2000);  // the waiter is asleep on the lock by now
    const std::int64_t let_go = Now();
    platform->locks().UnlockRegister();
    std::int64_t had = 0;
    if (read(told[0], &had, sizeof had) != sizeof had) return 1;
    hand_over.push_back(static_cast<double>(had - let_go) / 1000.0);
    usleep(2000);  // the waiter is asleep on the pipe by now
    const std::int64_t sent = Now();
    if (write(ready[1], "g", 1) != 1) return 1;
    std::int64_t woken = 0;
    if (read(told[0], &woken, sizeof woken) != sizeof woken) return 1;
    pipe_wake.push_back(static_cast<double>(woken - sent) / 1000.0);
  }
  waitpid(waiter, nullptr, 0);

  const double locked_median = Median(locked), alone_median = Median(alone);
  const double hand_over_median = Median(hand_over), pipe_median = Median(pipe_wake);
  std::printf("result saved under the lock, pupil found again: %8.1f us (median of %d)\n",
              locked_median, runs);
  std::printf("result appended alone, no lock:                 %8.1f us\n", alone_median);
  std::printf("ratio locked / alone:                           %8.2f\n",
              locked_median / alone_median);
  std::printf("lock handed to a waiting session:               %8.1f us\n", hand_over_median);
  std::printf("a byte through a pipe to the same process:      %8.1f us\n", pipe_median);
  std::printf("ratio hand-over / pipe:                         %8.2f\n",
              hand_over_median / pipe_median);
  return 0;
}
