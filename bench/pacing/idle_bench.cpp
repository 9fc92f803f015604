// Processor use while nothing happens: a program waiting for a key in its window, under a
// virtual X display, measured from /proc over a few seconds.
#include <signal.h>

#include <cstdio>
#include <thread>

#include "tests/support/platform_fixture.h"
#include "tests/window/session_processes.h"

int main(int argc, char** argv) {
  using namespace parade::testing;
  using namespace std::chrono_literals;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  if (!VirtualDisplay::Installed()) {
    std::fprintf(stderr, "idle-bench: Xvfb, xdotool and ImageMagick are needed\n");
    return 2;
  }
  VirtualDisplay display;
  TemporaryRoot root;
  EnvironmentChanges environment = display.Environment();
  environment["PARADE_ROOT"] = root.path().string();
  environment["PARADE_CONSOLE"] = std::nullopt;
  environment["SDL_AUDIODRIVER"] = "dummy";
  const pid_t probe =
      Start({ProgramPath("KEYPROBE").string(), (root.path() / "keys").string()}, environment);
  if (probe == 0 || !display.FindWindow("parade-screen", 20s)) {
    std::fprintf(stderr, "idle-bench: the program or its window did not start\n");
    return 1;
  }
  std::this_thread::sleep_for(1s);

  const std::vector<pid_t> processes = SessionProcesses(root.path());
  std::vector<double> start;
  std::vector<long> start_wake_ups;
  for (const pid_t pid : processes) {
    start.push_back(ProcessorSeconds(pid));
    start_wake_ups.push_back(Sleeps(pid));
  }
  const auto begin = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  double total = 0;
  for (std::size_t i = 0; i < processes.size(); ++i) {
    const double share = (ProcessorSeconds(processes[i]) - start[i]) / elapsed;
    const double wake_ups = static_cast<double>(Sleeps(processes[i]) - start_wake_ups[i]) / elapsed;
    total += share;
    const bool window = processes[i] != probe;
    std::printf("  %-14s %5.2f %% of a core, %6.1f wake-ups a second%s\n",
                window ? "parade-screen" : "program", share * 100, wake_ups,
                window ? "   (aim: at most 0.2 %, at most 5)" : "");
  }
  std::printf("idle over %.1f s: %.2f %% of a core together (aim: under 2 %%)\n", elapsed,
              total * 100);
  for (const pid_t pid : processes) kill(pid, SIGTERM);
  AwaitExit(probe, 5s);
  return 0;
}
