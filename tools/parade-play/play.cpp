/*
 * Runs one program against a shared console, feeds it the steps of a script, and turns how the run
 * ended into an exit status. Play first does the checks that need no console (script, program
 * path, root, settings), then creates the console, sets the environment and hands over to Run.
 * There, Follow performs a batch of steps at each new wait point, Stop ends the children, and
 * Finish reports and writes the end dump. The console links the parts, while next_step_ and said_
 * remember how far the script and the utterances have got.
 */
#include "tools/parade-play/play.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "shared/host/native/child_process.h"
#include "shared/host/native/native_launcher.h"
#include "shared/host/native/session_end.h"
#include "shared/host/settings_file.h"
#include "shared/machine/platform.h"
#include "tools/parade-play/dumps.h"
#include "tools/parade-play/game_setup.h"
#include "tools/parade-play/script.h"

namespace parade {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// How often the harness looks at the programs when the console is quiet.
constexpr auto kLookInterval = 20ms;

void Say(const std::string& message) {
  std::fprintf(stderr, "parade-play: %s\n", message.c_str());
}

// Anything that stops the run before the program starts.
struct SetupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::vector<ScriptStep> LoadScript(const PlayOptions& options) {
  if (!options.script) return {};
  std::ifstream file(*options.script);
  if (!file) throw SetupError("cannot read the script " + options.script->string());
  try {
    return ParseScript(file, options.start_time_us.has_value());
  } catch (const ScriptError& error) {
    throw SetupError(options.script->string() + ", " + error.what());
  }
}

// A bare name such as "demo" is looked up in program_directory and not in PATH. A name with a
// slash, such as "./demo", is used as a path as it stands.
fs::path ProgramPath(const std::string& program, const fs::path& program_directory) {
  const fs::path path =
      program.find('/') == std::string::npos ? program_directory / program : fs::path(program);
  std::error_code error;
  // With the error code, a missing file does not throw here. Its status simply fails the
  // regular-file test below, so it gets the same message as a file that cannot be executed.
  const fs::file_status status = fs::status(path, error);
  const auto executable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  if (!fs::is_regular_file(status) || (status.permissions() & executable) == fs::perms::none) {
    throw SetupError("no program " + path.string() + " to run");
  }
  return path;
}

// An existing directory is left as it is. Otherwise parade-setup is run with the root as its
// argument, and this call blocks until it exits, outside the reach of --timeout.
void MakeRoot(const fs::path& root, const fs::path& program_directory) {
  if (fs::is_directory(root)) return;
  const fs::path setup = program_directory / "parade-setup";
  if (!fs::exists(setup)) {
    throw SetupError("the root " + root.string() + " is missing and " + setup.string() +
                     " is not there to make it");
  }
  const int status = WaitForExit(SpawnGroupLeader(setup, {setup.string(), root.string()}));
  // A zero exit status is not enough: the directory must really be there, because the settings are
  // read from it next.
  if (status != 0 || !fs::is_directory(root)) {
    throw SetupError("parade-setup could not make the root " + root.string() + " (" +
                     DescribeStatus(status) + ")");
  }
}

// One run: the program, the optional window and the script, followed to the end.
class Run {
 public:
  // The deadline counts from construction, so starting the window and the program uses up part of
  // the timeout. The cast is needed because fractional seconds do not convert implicitly to the
  // clock's own ticks.
  Run(Console& console, const PlayOptions& options, std::vector<ScriptStep> steps)
      : console_(console),
        options_(options),
        steps_(std::move(steps)),
        deadline_(SteadyClock::now() +
                  std::chrono::duration_cast<SteadyClock::duration>(
                      std::chrono::duration<double>(options.timeout_seconds))) {}

  // Opens the speech file before it spawns anything, so an unwritable file stops the run with no
  // child to clean up. The program list must hold at least one entry, since its first is replaced
  // by the resolved path.
  int Start(const fs::path& program, const fs::path& program_directory) {
    if (options_.speech) {
      MakeParent(*options_.speech);
      speech_.open(*options_.speech, std::ios::binary | std::ios::trunc);
      if (!speech_) throw SetupError("cannot write the utterances to " + options_.speech->string());
    }
    if (options_.window) StartWindow(program_directory);
    std::vector<std::string> arguments = options_.program;
    arguments[0] = program.string();
    child_ = SpawnGroupLeader(program, arguments);
    const Outcome outcome = Follow();
    Stop();
    return Finish(outcome);
  }

 private:
  // Why Follow stopped. Finish maps each value to a message and an exit status.
  enum class Outcome { kScriptUsedUp, kProgramsEnded, kTimedOut, kInterrupted, kFailed };

  // A missing parade-screen is reported but does not stop the run; window_ then stays 0, which
  // Stop takes as "no window".
  void StartWindow(const fs::path& program_directory) {
    const fs::path screen = program_directory / "parade-screen";
    if (!fs::exists(screen)) {
      Say("no window: " + screen.string() + " is not there; going on without one");
      return;
    }
    window_ = SpawnGroupLeader(screen, {screen.string()});
  }

  // Interruption and deadline are checked on every round, before the script, so a long script
  // cannot hold them off. The child's end is looked at only when no new wait point is left to
  // serve.
  Outcome Follow() {
    std::uint64_t handled_wait_points = 0;
    while (true) {
      WriteUtterances();
      if (Interrupted()) return Outcome::kInterrupted;
      if (SteadyClock::now() >= deadline_) return Outcome::kTimedOut;
      if (options_.script && console_.WaitPoints() != handled_wait_points) {
        handled_wait_points = console_.WaitPoints();
        try {
          if (!PerformUntilKey()) return Outcome::kScriptUsedUp;
        } catch (const std::exception& error) {
          // PerformUntilKey moves next_step_ on before it performs a step, so the failing step is
          // the one before it. If the third step throws, next_step_ is 3 and steps_[2] is named.
          failure_ = steps_[next_step_ - 1].place + ": " + error.what();
          return Outcome::kFailed;
        }
        continue;
      }
      if (const std::optional<int> status = Ended(child_)) {
        child_status_ = *status;
        return Outcome::kProgramsEnded;
      }
      // Interruption, deadline and the child's end are found by polling, so this wait needs a
      // limit even if no wait point comes.
      console_.AwaitWaitPoint(handled_wait_points, kLookInterval);
    }
  }

  // The steps of one wait point: up to and including the next key or idle step. False when
  // the script ran out before either: it is used up at this wait point.
  bool PerformUntilKey() {
    // With the steps shot, key, shot, the first wait point performs the shot and the key and
    // returns true. The second performs the last shot, finds no more steps and returns false,
    // which ends the run. A script that ends in a key therefore runs on until the next wait point.
    while (next_step_ < steps_.size()) {
      const ScriptStep& step = steps_[next_step_++];
      if (const auto* key = std::get_if<KeyStep>(&step.action)) {
        console_.PushKey(key->key);
        return true;
      }
      if (std::holds_alternative<IdleStep>(step.action)) {
        console_.PassWaitPoint();
        return true;
      }
      if (const auto* shot = std::get_if<ShotStep>(&step.action)) {
        WriteScreen(console_, std::nullopt, shot->file);
      } else if (const auto* page = std::get_if<PageStep>(&step.action)) {
        WriteScreen(console_, page->page, page->file);
      } else if (const auto* advance = std::get_if<AdvanceStep>(&step.action)) {
        console_.AdvanceVirtualClock(advance->microseconds);
      } else if (const auto* clock = std::get_if<ClockStep>(&step.action)) {
        WriteClock(console_, clock->file);
      }
    }
    return false;
  }

  // The utterances put since the last look, if they are asked for.
  void WriteUtterances() {
    if (!options_.speech) return;
    for (const Utterance& utterance : console_.UtterancesAfter(said_)) {
      // Utterance numbers are expected to follow on from each other, so a jump shows how many were
      // missed. With said_ at 4 and the next number 7, 7 - 4 - 1 = 2 are reported.
      if (utterance.number != said_ + 1) {
        Say(std::to_string(utterance.number - said_ - 1) + " utterances came and went unwritten");
      }
      speech_ << PreciseClockText(utterance.time_us) << ' ' << utterance.text << '\n';
      said_ = utterance.number;
    }
    // Flushing at each look keeps the file up to date while the program is still running.
    speech_.flush();
  }

  // Ends the session (the programs, those outside the group too, and the window), then
  // whatever child is left.
  void Stop() {
    // Only a window that was started joins the groups, because 0 is the mark for none and not a
    // group to end.
    SessionParts parts{.groups = {child_}};
    if (window_ != 0) parts.groups.push_back(window_);
    EndSession(console_, parts);
    ReapAllChildren();
  }

  std::string NextStep() const {
    return next_step_ < steps_.size() ? steps_[next_step_].place : "none";
  }

  // Runs after Stop, so the first thing it does is write the utterances that came in since the
  // last look.
  int Finish(Outcome outcome) {
    int status = kPlayFinished;
    WriteUtterances();
    switch (outcome) {
      case Outcome::kScriptUsedUp:
        break;
      case Outcome::kProgramsEnded:
        // A failing exit status of the program is only told to the user. The run's own status
        // changes only if script steps are left over.
        if (child_status_ != 0)
          Say(options_.program[0] + " ended with " + DescribeStatus(child_status_));
        if (next_step_ < steps_.size()) {
          Say("the programs ended with script steps left; the next was " + NextStep());
          status = kPlayStepsLeft;
        }
        break;
      case Outcome::kTimedOut:
        Say("timeout: the run was stopped after " + std::to_string(options_.timeout_seconds) +
            " seconds" + (options_.script ? "; the next step was " + NextStep() : ""));
        status = kPlayTimedOut;
        break;
      case Outcome::kInterrupted:
        Say("interrupted: the programs are stopped");
        status = kPlayInterrupted;
        break;
      case Outcome::kFailed:
        Say(failure_);
        status = kPlayCannotRun;
        break;
    }
    if (options_.end_dump) {
      try {
        WriteEndDump(console_, *options_.end_dump);
      } catch (const std::exception& error) {
        Say("the end dump could not be written: " + std::string(error.what()));
        // A failed dump changes the status only of a run that otherwise went well, so a timeout or
        // leftover steps still show.
        if (status == kPlayFinished) status = kPlayCannotRun;
      }
    }
    return status;
  }

  // Both references must outlive the Run; Play owns the console and its caller the options.
  Console& console_;
  const PlayOptions& options_;
  std::vector<ScriptStep> steps_;
  SteadyClock::time_point deadline_;
  // Index of the first step not yet begun; equal to the size of steps_ when the script is used up.
  std::size_t next_step_ = 0;
  pid_t child_ = 0;
  pid_t window_ = 0;
  int child_status_ = 0;
  std::string failure_;
  std::ofstream speech_;
  // Number of the last utterance written. Starting at 0 means that a first utterance numbered 1
  // counts as no gap.
  std::uint64_t said_ = 0;
};

}  // namespace

int Play(const PlayOptions& options, const fs::path& program_directory) {
  std::vector<ScriptStep> steps;
  fs::path program;
  fs::path root;
  Settings settings;
  try {
    steps = LoadScript(options);
    program = ProgramPath(options.program[0], program_directory);
    // The children get this path through PARADE_ROOT, so it must not depend on a working
    // directory.
    root = fs::absolute(options.root);
    MakeRoot(root, program_directory);
    settings = LoadSettings(root / "parade.ini");
  } catch (const SettingsError& error) {
    Say(error.what());  // which names the file
    return kPlayCannotRun;
  } catch (const std::exception& error) {
    Say(error.what());
    return kPlayCannotRun;
  }

  ConsoleOptions console_options;
  console_options.virtual_clock = options.start_time_us.has_value();
  // The 0 is only a filler for a run without --time, where virtual_clock is false.
  console_options.start_time_us = options.start_time_us.value_or(0);
  console_options.scripted = options.script.has_value();
  console_options.fast_pacing = settings.pacing == Pacing::kFast;
  console_options.read_aloud = settings.read_aloud;
  const std::unique_ptr<Console> console = Console::CreateShared(console_options);
  console->Export();
  // The environment must be complete before Run spawns the program, since a child gets a copy of
  // it at its start.
  setenv("PARADE_ROOT", root.c_str(), 1);
  AdoptOrphans();
  CatchInterruptions();

  const Platform::Host host = NativeHost(root, program_directory, settings);
  // Holds the session's place while the game runs.
  std::unique_ptr<Platform> game_setup;
  // game_setup is declared after the console and the host that PrepareGame is given, so it is
  // destroyed before them, and only once the run is over.
  if (options.game_setup_pupil) {
    try {
      game_setup = PrepareGame(*console, host, *options.game_setup_pupil);
    } catch (const PlatformFailure& failure) {
      Say("--game-setup failed with DOS failure " + std::to_string(failure.number));
      return kPlayCannotRun;
    } catch (const std::exception& error) {
      Say(error.what());
      return kPlayCannotRun;
    }
  }
  if (Interrupted()) {
    Say("interrupted before the program started");
    return kPlayInterrupted;
  }
  try {
    return Run(*console, options, std::move(steps)).Start(program, program_directory);
  } catch (const std::exception& error) {
    Say(error.what());
    // An exception can leave Start before Stop is reached, for instance when the window is up but
    // the program cannot be spawned. Whatever was started by then is reaped here.
    ReapAllChildren();
    return kPlayCannotRun;
  }
}

}  // namespace parade
