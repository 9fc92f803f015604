// While nothing happens: programs waiting for a key with their window under a virtual X display,
// their processor use and wake-ups read from /proc over a few seconds; the window without a
// sound device; and how soon the main program, waiting at its menu, ends on SIGTERM beside a
// process that does nothing (sleep).
//   idle-bench [SECONDS] [ROUNDS]      default: 5 seconds idle, 5 rounds of SIGTERM
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "bench/scripted_console.h"
#include "shared/machine/console.h"
#include "tests/support/platform_fixture.h"
#include "tests/window/session_processes.h"

namespace {

using namespace parade::testing;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A session started as from a terminal: the program and the window it opens.
class Session {
 public:
  Session(const VirtualDisplay& display, const std::vector<std::string>& arguments, bool sound) {
    environment_ = display.Environment();
    environment_["PARADE_ROOT"] = root_.path().string();
    environment_["PARADE_CONSOLE"] = std::nullopt;
    if (!sound) environment_["SDL_AUDIODRIVER"] = "dummy";
    const bool main_program = arguments.front() == ProgramPath("WDSPEL0").string();
    if (main_program) {
      // The main program's root, its pictures drawn at full speed: only its menu's wait is
      // measured, once the delays of its opening (1.8 s) are over.
      RunTool({ProgramPath("parade-setup").string(), root_.path().string()}, {}, 30s);
      const std::string settings = root_.Read("parade.ini");
      const std::string period = "pacing = period";
      root_.Write("parade.ini", settings.substr(0, settings.find(period)) + "pacing = fast" +
                                    settings.substr(settings.find(period) + period.size()));
    }
    program_ = Start(arguments, environment_, root_.path() / "errors");
    started_ = program_ != 0 && display.FindWindow("parade-screen", 20s).has_value();
    // Whatever it draws first is drawn by now; from here on it waits.
    std::this_thread::sleep_for(main_program ? 3s : 1s);
  }
  ~Session() {
    for (const pid_t pid : SessionProcesses(root_.path())) kill(pid, SIGKILL);
    AwaitExit(program_, 5s);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool started() const { return started_; }
  pid_t program() const { return program_; }
  std::vector<pid_t> Processes() const { return SessionProcesses(root_.path()); }
  std::string Errors() const {
    std::ifstream file(root_.path() / "errors");
    return {std::istreambuf_iterator<char>(file), {}};
  }

 private:
  TemporaryRoot root_;
  EnvironmentChanges environment_;
  pid_t program_ = 0;
  bool started_ = false;
};

struct Use {
  double share;     // of a core
  double wake_ups;  // a second
};

// Every process of the session over the seconds: the program first, then the window.
std::vector<std::pair<pid_t, Use>> IdleUse(const Session& session, double seconds) {
  std::vector<pid_t> processes = session.Processes();
  std::stable_partition(processes.begin(), processes.end(),
                        [&](pid_t pid) { return pid == session.program(); });
  std::vector<double> processor;
  std::vector<long> sleeps;
  for (const pid_t pid : processes) {
    processor.push_back(ProcessorSeconds(pid));
    sleeps.push_back(Sleeps(pid));
  }
  const auto begin = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
  std::vector<std::pair<pid_t, Use>> use;
  for (std::size_t i = 0; i < processes.size(); ++i) {
    use.push_back({processes[i],
                   {(ProcessorSeconds(processes[i]) - processor[i]) / elapsed,
                    static_cast<double>(Sleeps(processes[i]) - sleeps[i]) / elapsed}});
  }
  return use;
}

void PrintUse(const char* program_name, const Session& session, double seconds,
              const char* program_aim, const char* window_aim) {
  double total = 0;
  for (const auto& [pid, use] : IdleUse(session, seconds)) {
    const bool window = pid != session.program();
    total += use.share;
    std::printf("  %-14s %5.2f %% of a core, %6.1f wake-ups a second   (aim: %s)\n",
                window ? "parade-screen" : program_name, use.share * 100, use.wake_ups,
                window ? window_aim : program_aim);
  }
  std::printf("  together       %5.2f %% of a core   (aim: under 2 %%)\n", total * 100);
}

// Milliseconds from SIGTERM to the process's end, seen on its process descriptor.
double StopMilliseconds(pid_t pid) {
  const int descriptor = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (descriptor < 0) return -1;
  const auto start = Clock::now();
  kill(pid, SIGTERM);
  pollfd ended{descriptor, POLLIN, 0};
  const bool gone = poll(&ended, 1, 5000) == 1;
  const double taken = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  close(descriptor);
  return gone ? taken : -1;
}

// The main program on a console of this process, as the harness gives it (scripted, virtual
// clock, no window), ended by SIGTERM at its menu's wait point; -1 when it got there.
double ScriptedStopMilliseconds() {
  TemporaryRoot root;
  RunTool({ProgramPath("parade-setup").string(), root.path().string()}, {}, 30s);
  const auto console = parade::Console::CreateShared(parade::bench::ScriptedConsoleOptions());
  console->Export();
  const pid_t program = Start({ProgramPath("WDSPEL0").string()},
                              {{"PARADE_ROOT", root.path().string()}, {"DISPLAY", std::nullopt}});
  const auto deadline = Clock::now() + 10s;
  while (program != 0 && console->AwaitWaitPoint(0, 1s) == 0 && Clock::now() < deadline) {
  }
  const double taken = console->WaitPoints() > 0 ? StopMilliseconds(program) : -1;
  AwaitExit(program, 5s);
  unsetenv(parade::kConsoleVariable);
  return taken;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  if (!VirtualDisplay::Installed()) {
    std::fprintf(stderr, "idle-bench: Xvfb, xdotool and ImageMagick are needed\n");
    return 2;
  }
  VirtualDisplay display;
  const std::string probe = ProgramPath("KEYPROBE").string();
  const std::string main_program = ProgramPath("WDSPEL0").string();

  std::printf("idle over %.1f s each:\n", seconds);
  {
    std::printf("KEYPROBE waiting for a key:\n");
    Session session(display, {probe, "/dev/null"}, false);
    if (!session.started()) return 1;
    PrintUse("program", session, seconds, "under 1 %", "at most 0.2 %, at most 5");
  }
  {
    std::printf("WDSPEL0 waiting at its main menu:\n");
    Session session(display, {main_program}, false);
    if (!session.started()) return 1;
    PrintUse("WDSPEL0", session, seconds, "at most 1 wake-up a second", "at most 5");
  }
  {
    // SDL's own choice of sound driver, on a machine without a sound device.
    Session session(display, {probe, "/dev/null"}, true);
    if (!session.started()) return 1;
    const std::string errors = session.Errors();
    std::printf("the window with SDL's sound drivers (%s):\n",
                errors.find("geen geluid") != std::string::npos ? "no sound device"
                                                                : "a sound device: void here");
    PrintUse("program", session, seconds, "under 1 %", "0 wake-ups");
  }

  // Interleaved: the main program at its menu on the harness's console and with its own
  // window, then a process that only sleeps.
  std::vector<double> scripted_stop;
  std::vector<double> window_stop;
  std::vector<double> bare_stop;
  for (int round = 0; round < rounds; ++round) {
    scripted_stop.push_back(ScriptedStopMilliseconds());
    {
      Session session(display, {main_program}, false);
      if (!session.started()) return 1;
      window_stop.push_back(StopMilliseconds(session.program()));
    }
    const pid_t sleeper = Start({"sleep", "60"});
    std::this_thread::sleep_for(100ms);
    bare_stop.push_back(StopMilliseconds(sleeper));
    AwaitExit(sleeper, 5s);
  }
  for (const auto* stops : {&scripted_stop, &window_stop}) {
    if (std::count(stops->begin(), stops->end(), -1.0) != 0) {
      std::printf("WDSPEL0 did not end on SIGTERM within 5 s\n");
      return 1;
    }
  }
  const double bare_median = Median(bare_stop);
  std::printf("SIGTERM to the end, median of %d rounds:\n", rounds);
  std::printf("  WDSPEL0 at its menu, harness's console   %7.2f ms   (aim: at most 5)\n",
              Median(scripted_stop));
  std::printf("  WDSPEL0 at its menu, with its window     %7.2f ms   (its window ends first)\n",
              Median(window_stop));
  std::printf("  sleep                                     %7.2f ms\n", bare_median);
  std::printf("  WDSPEL0 on the harness's console / sleep %7.2f\n",
              Median(scripted_stop) / bare_median);
  return 0;
}
