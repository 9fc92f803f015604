/*
 * Brings a program from its command line to its exit status. Root, settings and print queue are
 * checked first, while there is no console yet, so a problem becomes a line on stderr and status
 * 2. The program then attaches to the console of a running session, or creates one and starts a
 * window with a WindowWatch beside it. The body runs on a Platform that is destroyed before the
 * window is told to close.
 */
#include "shared/host/native/program.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "shared/host/native/child_process.h"
#include "shared/host/native/native_launcher.h"
#include "shared/host/native/print_queues.h"
#include "shared/host/native/program_directory.h"
#include "shared/host/native/session_end.h"
#include "shared/host/settings_file.h"

namespace parade {

namespace {
namespace fs = std::filesystem;

// Without HOME this is Parade in the current directory; HOME=/home/klas gives /home/klas/Parade.
fs::path DefaultRoot() {
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr ? home : ".") / "Parade";
}

// A variable that is set but empty counts as no display.
bool DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Gives 0 when the window cannot start, a number no child process has.
pid_t StartWindow(const fs::path& program_directory) {
  const fs::path window = program_directory / "parade-screen";
  pid_t pid = 0;
  if (StartProcess({.program = window, .arguments = {window.string()}}, pid) != 0) return 0;
  return pid;
}

// Watches the window this program started: when the user closes it, the session ends, this
// program with it; when the program ends first, the window follows.
class WindowWatch {
 public:
  // watcher_ starts its thread during construction and that thread reads the other members, so it
  // must stay declared last: members are initialised in the order of their declaration.
  WindowWatch(Console& console, pid_t window)
      : console_(console), window_(window), watcher_([this] {
          WaitForExit(window_);
          if (!program_ended_) EndSession(console_, {.this_process = true});
        }) {}
  ~WindowWatch() {
    // The flag goes up before the window is ended: the watcher wakes when the window exits, and
    // would otherwise end this process too. The join lets the thread finish before the members it
    // uses are destroyed.
    program_ended_ = true;
    EndSession(console_, {.processes = {window_}});
    watcher_.join();
  }
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;

 private:
  Console& console_;
  pid_t window_;
  std::atomic<bool> program_ended_{false};
  std::thread watcher_;
};

int RunProgramOf(int argc, char** argv, std::string_view program_name,
                 const std::function<int(Platform&, std::span<char* const>)>& run,
                 const ProgramOptions& options) {
  const std::string name(program_name);
  const char* root_variable = std::getenv("PARADE_ROOT");
  // An empty PARADE_ROOT counts as not set.
  const fs::path root =
      root_variable != nullptr && *root_variable != '\0' ? fs::path(root_variable) : DefaultRoot();
  const bool root_there = fs::is_directory(root);
  if (!root_there && options.root_use == RootUse::kRequired) {
    std::fprintf(stderr, "%s: de map %s bestaat niet; maak haar eerst met: parade-setup %s\n",
                 name.c_str(), root.c_str(), root.c_str());
    return 2;
  }
  Settings settings;
  try {
    settings = LoadSettings(root / "parade.ini");
  } catch (const SettingsError& error) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.what());
    return 2;
  }
  if (options.printer_use == PrinterUse::kPrints) {
    if (const auto problem = PrintQueueProblem(settings.printer)) {
      std::fprintf(stderr, "%s: %s: %s\n", name.c_str(), (root / "parade.ini").c_str(),
                   problem->c_str());
      return 2;
    }
  }

  const fs::path program_directory = ProgramDirectory(argv[0]);
  std::unique_ptr<Console> console = Console::AttachFromEnvironment();
  const bool started_in_a_session = console != nullptr;
  // Declared after the console, so that on an early return it is destroyed first, while the
  // console it refers to still exists.
  std::unique_ptr<WindowWatch> window_watch;
  if (!console) {
    if (!DisplayAvailable()) {
      std::fprintf(stderr,
                   "%s: geen beeldscherm gevonden (DISPLAY is niet gezet); start het programma "
                   "in een grafische omgeving.\n",
                   name.c_str());
      return 2;
    }
    ConsoleOptions console_options;
    console_options.fast_pacing = settings.pacing == Pacing::kFast;
    console_options.read_aloud = settings.read_aloud;
    console = Console::CreateShared(console_options);
    // A console is found through the environment, so it is exported before the window starts.
    console->Export();
    const pid_t window = StartWindow(program_directory);
    if (window == 0) {
      std::fprintf(stderr, "%s: het venster (parade-screen) kan niet starten.\n", name.c_str());
      return 2;
    }
    window_watch = std::make_unique<WindowWatch>(*console, window);
  }
  if (console->Closing()) return 1;
  console->CloseOnSignals();
  // Its SIGTERM ends the program as a closed window does.
  if (started_in_a_session) EndWithParent();

  int status = 0;
  {
    Platform platform(
        *console, NativeHost(root, program_directory, settings, {console.get(), options.carried}),
        name);
    try {
      status = RunOnPlatform(platform, name, run,
                             std::span<char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    } catch (const SessionEnded&) {
      // A session that ended under the program gives status 1 without a message, as when the
      // console was already closing above.
      status = 1;
    }
  }
  window_watch.reset();
  return status;
}
}  // namespace

int RunProgram(int argc, char** argv, std::string_view program_name, ProgramRun run,
               ProgramOptions options) {
  return RunProgramOf(argc, argv, program_name, run, options);
}

int RunProgram(int argc, char** argv, std::string_view program_name, ProgramBody body,
               ProgramOptions options) {
  return RunProgramOf(
      argc, argv, program_name,
      [body](Platform& platform, std::span<char* const> arguments) {
        // A ProgramBody returns nothing, so reaching its end counts as status 0.
        body(platform, arguments);
        return 0;
      },
      options);
}

}  // namespace parade
