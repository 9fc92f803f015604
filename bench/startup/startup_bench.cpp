// WDSPEL0 from its start to the main menu's wait point, on a virtual clock with pacing = fast,
// beside the bare start of WDPL0, both run through the command interpreter into a fresh
// scripted console and interleaved. Prints the medians, WDSPEL0's own part and the ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/scripted_console.h"
#include "shared/host/native/native_launcher.h"
#include "shared/host/native/session_end.h"
#include "shared/machine/platform.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs the command line in a console of its own; with `to_wait_point`, the time until the
// program first waits for a key (the console is then closed), else until it ends.
double Milliseconds(const fs::path& root, const fs::path& programs, const std::string& command,
                    bool to_wait_point) {
  const auto console = parade::Console::CreateShared(parade::bench::ScriptedConsoleOptions());
  console->Export();
  parade::Platform platform(*console, parade::NativeHost(root, programs, {}), "BENCH");
  const auto start = Clock::now();
  std::thread run([&] {
    try {
      platform.Shell(command);
    } catch (...) {
    }
  });
  double elapsed = 0;
  if (to_wait_point) {
    while (console->AwaitWaitPoint(0, 5s) == 0) {
    }
    elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    EndSession(*console);
    run.join();
  } else {
    run.join();
    elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup-bench PROGRAM_DIRECTORY ROOT [RUNS]\n");
    return 2;
  }
  const fs::path programs = fs::absolute(argv[1]);
  const fs::path root = fs::absolute(argv[2]);
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 41;
  setenv("PARADE_ROOT", root.c_str(), 1);
  std::vector<double> main_ms, bare_ms;
  for (int run = -3; run < runs; ++run) {  // three warm-up rounds are not counted
    const double main_run = Milliseconds(root, programs, "C:\\Parade\\WDSPEL0", true);
    const double bare_run = Milliseconds(root, programs, "C:\\Parade\\WDPL0>NUL", false);
    if (run < 0) continue;
    main_ms.push_back(main_run);
    bare_ms.push_back(bare_run);
  }
  const double main_median = Median(main_ms);
  const double bare_median = Median(bare_ms);
  std::printf("runs: %d each, interleaved, medians of wall time through the interpreter\n", runs);
  std::printf("WDSPEL0 to the main menu's wait point  %8.3f ms   (aim: at most 4)\n", main_median);
  std::printf("WDPL0 without arguments                %8.3f ms\n", bare_median);
  std::printf("WDSPEL0 / bare start                   %8.3f   (aim: at most 2.5)\n",
              main_median / bare_median);
  return 0;
}
