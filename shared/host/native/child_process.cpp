/*
 * Starts, watches and ends child processes through posix_spawn, waitpid and /proc.
 * SpawnGroupLeader fills in a request for StartProcess; the pid that comes back goes to Ended to
 * poll or to WaitForExit to block, and DescribeStatus puts the wait status into words. A status
 * can be collected once, so ReapAllChildren, which collects for any child, belongs after those
 * waits. One flag carries an interruption from the signal handler to whoever asks Interrupted.
 */
#include "shared/host/native/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "shared/machine/host_calls.h"

extern char** environ;

namespace parade {

namespace {

// Written by the signal handler, hence the type; it stays 1 once set, as nothing here clears it.
volatile sig_atomic_t interrupted = 0;

void MarkInterrupted(int) {
  interrupted = 1;
}

void ReapEnded() {
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

// Our children as the process table lists them.
std::vector<pid_t> RunningChildren() {
  std::vector<pid_t> children;
  const pid_t self = getpid();
  for (const HostProcess& process : HostProcesses()) {
    if (process.parent == self) children.push_back(process.pid);
  }
  return children;
}

}  // namespace

namespace {
// A line of /proc/PID/stat: the name in brackets may hold blanks and brackets; state and
// parent follow the last one.
std::optional<HostProcess> ReadProcess(const std::filesystem::path& stat_file, pid_t pid) {
  std::ifstream file(stat_file);
  std::string stat;
  std::getline(file, stat);
  // Searching from the end copes with a name such as "a) b": "812 (a) b) S 700" leaves " S 700",
  // so state S and parent 700. A process gone before the read leaves no bracket to find, hence
  // nullopt.
  const std::size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(name_end + 1));
  char state = 0;
  long parent = 0;
  if (!(fields >> state >> parent)) return std::nullopt;
  return HostProcess{pid, state, static_cast<pid_t>(parent)};
}
}  // namespace

std::vector<HostProcess> HostProcesses() {
  std::vector<HostProcess> processes;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (const auto process =
            ReadProcess(entry.path() / "stat", static_cast<pid_t>(std::stol(name)))) {
      processes.push_back(*process);
    }
  }
  return processes;
}

std::optional<HostProcess> HostProcessOf(pid_t pid) {
  if (pid <= 0) return std::nullopt;
  return ReadProcess(std::filesystem::path("/proc") / std::to_string(pid) / "stat", pid);
}

bool Running(pid_t pid) {
  // Signal 0 delivers nothing and just checks the target. Zero and negative numbers are kept out
  // because kill would take them for process groups.
  if (pid <= 0 || kill(pid, 0) != 0) return false;
  const std::optional<HostProcess> process = HostProcessOf(pid);
  return process && process->state != 'Z' && process->state != 'X';
}

int StartProcess(const SpawnRequest& request, pid_t& pid) {
  std::vector<std::string> arguments = request.arguments;
  std::vector<char*> argv;
  // The spawn wants writable char pointers, so argv points into the copies, which must stay
  // unchanged until it is done.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  if (const int error = posix_spawn_file_actions_init(&actions); error != 0) return error;
  int error = 0;
  // The child carries out these actions in the order added, so a standard_error of 1 means the
  // output as just replaced. kInherited, -1, matches none of the tests and leaves the stream
  // alone.
  if (request.standard_input >= 0) {
    error = posix_spawn_file_actions_adddup2(&actions, request.standard_input, STDIN_FILENO);
  }
  if (error == 0 && request.standard_output == SpawnRequest::kNullDevice) {
    error = posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  } else if (error == 0 && request.standard_output >= 0 &&
             request.standard_output != STDOUT_FILENO) {
    error = posix_spawn_file_actions_adddup2(&actions, request.standard_output, STDOUT_FILENO);
  }
  if (error == 0 && request.standard_error >= 0 && request.standard_error != STDERR_FILENO) {
    error = posix_spawn_file_actions_adddup2(&actions, request.standard_error, STDERR_FILENO);
  }

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The child starts with no blocked signal, whatever this program's threads block, and the
  // default action for the ones we catch.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  sigset_t caught;
  sigemptyset(&caught);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    sigaddset(&caught, signal_number);
  }
  posix_spawnattr_setsigdefault(&attributes, &caught);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (request.new_group) {
    posix_spawnattr_setpgroup(&attributes, 0);
    flags |= POSIX_SPAWN_SETPGROUP;
  }
  posix_spawnattr_setflags(&attributes, flags);
  std::vector<std::string> changed_environment;
  std::vector<char*> environment;
  if (!request.environment_changes.empty()) {
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string_view entry(*variable);
      // The '=' stays part of the name, so that a change "LC_ALL=C" replaces "LC_ALL=nl" but not a
      // variable called LC.
      const std::string_view name = entry.substr(0, entry.find('=') + 1);
      const bool replaced =
          std::any_of(request.environment_changes.begin(), request.environment_changes.end(),
                      [&](const std::string& change) { return change.starts_with(name); });
      if (!replaced) environment.push_back(*variable);
    }
    changed_environment = request.environment_changes;
    for (std::string& change : changed_environment) environment.push_back(change.data());
    environment.push_back(nullptr);
  }
  if (error == 0) {
    // An environment built above holds at least its closing null pointer, so an empty vector means
    // no changes and environ is passed as it is.
    const auto spawn = request.search_path ? posix_spawnp : posix_spawn;
    error = spawn(&pid, request.program.c_str(), &actions, &attributes, argv.data(),
                  environment.empty() ? environ : environment.data());
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error;
}

pid_t SpawnGroupLeader(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments) {
  pid_t pid = 0;
  const int error =
      StartProcess({.program = program, .arguments = arguments, .new_group = true}, pid);
  if (error != 0) {
    throw std::runtime_error("cannot start " + program.string() + ": " + std::strerror(error));
  }
  return pid;
}

std::optional<int> Ended(pid_t pid) {
  int status = 0;
  // A result of 0 means the child still runs. A status given here also reaps the child, so a later
  // call ends in the ECHILD case with 0.
  const pid_t result = waitpid(pid, &status, WNOHANG);
  if (result == pid) return status;
  // Already reaped elsewhere, or never ours: it is not running as our child.
  if (result < 0 && errno == ECHILD) return 0;
  return std::nullopt;
}

int WaitForExit(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return kNotOurs;
  }
  return status;
}

std::string DescribeStatus(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

void AdoptOrphans() {
  // Orphans then become children of this process instead of init, and so turn up in
  // RunningChildren.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
}

void EndWithParent() {
  // Read before the request, so that a parent ending in between shows as a changed number.
  const pid_t parent = getppid();
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  // The parent may have ended before the request was made.
  if (getppid() != parent) raise(SIGTERM);
}

void ReapAllChildren() {
  while (true) {
    ReapEnded();
    const std::vector<pid_t> children = RunningChildren();
    if (children.empty()) {
      // An orphan may have been adopted since the table was read; ECHILD from the kernel is what
      // proves that none is left.
      if (waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD) return;
      continue;
    }
    // Killing a child can hand its own children to this process, so the loop lists again after
    // waiting for one end.
    for (const pid_t child : children) kill(child, SIGKILL);
    waitpid(-1, nullptr, 0);
  }
}

// By SIGTERM, whatever handler it has.
void EndThisProcess() {
  // With the default action back, the parent sees a death by signal 15 and not an exit; 143 is the
  // fallback.
  signal(SIGTERM, SIG_DFL);
  raise(SIGTERM);
  _exit(128 + SIGTERM);  // should it be blocked
}

void CatchInterruptions() {
  struct sigaction action {};
  action.sa_handler = MarkInterrupted;
  sigemptyset(&action.sa_mask);
  // SA_RESTART is not set, so a signal can break off a blocking call with EINTR; WaitForExit goes
  // back to waiting then.
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    sigaction(signal_number, &action, nullptr);
  }
}

bool Interrupted() {
  return interrupted != 0;
}

}  // namespace parade
