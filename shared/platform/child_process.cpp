/*
 * Starts programs as leaders of their own process groups, waits for them, and ends whole groups or
 * all children. Since a group's number is its leader's pid, the pid from SpawnGroupLeader is all
 * that EndGroup needs. Orphaned descendants can be collected here only if AdoptOrphans was called
 * before they lost their parent. Interruptions merely set a flag, which the caller has to poll
 * with Interrupted.
 */
#include "shared/platform/child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace parade {

namespace {

volatile sig_atomic_t interrupted = 0;

void MarkInterrupted(int) {
  interrupted = 1;
}

// Signal 0 sends nothing and only tests for members; EPERM means there are some that we may not
// signal.
bool GroupExists(pid_t group) {
  return kill(-group, 0) == 0 || errno == EPERM;
}

// Takes any ended child, whichever group it is in, and discards its status: a later Ended or
// WaitForExit for that pid gives 0.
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

std::vector<HostProcess> HostProcesses() {
  std::vector<HostProcess> processes;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream file(entry.path() / "stat");
    std::string stat;
    std::getline(file, stat);
    // The name in brackets may hold blanks and brackets; state and parent follow the last one.
    const std::size_t name_end = stat.rfind(')');
    // A process that ended after the listing leaves the line empty and is skipped here.
    if (name_end == std::string::npos) continue;
    std::istringstream fields(stat.substr(name_end + 1));
    char state = 0;
    long parent = 0;
    if (fields >> state >> parent) {
      processes.push_back({static_cast<pid_t>(std::stol(name)), state, static_cast<pid_t>(parent)});
    }
  }
  return processes;
}

// The arguments become argv as they are, so the first must be the program's name. The program is
// taken as a path, not looked up in PATH.
pid_t SpawnGroupLeader(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Group 0 makes the child the leader of a new group numbered by its own pid.
  posix_spawnattr_setpgroup(&attributes, 0);
  // The child starts with no blocked signal and the default action for the ones we catch.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  sigset_t caught;
  sigemptyset(&caught);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    sigaddset(&caught, signal_number);
  }
  // A signal ignored here would stay ignored in the child, so SIGPIPE is listed as well.
  posix_spawnattr_setsigdefault(&attributes, &caught);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  // posix_spawn returns its error number; errno is not used.
  if (error != 0) {
    throw std::runtime_error("cannot start " + program.string() + ": " + std::strerror(error));
  }
  return pid;
}

std::optional<int> Ended(pid_t pid) {
  int status = 0;
  const pid_t result = waitpid(pid, &status, WNOHANG);
  if (result == pid) return status;
  // Already reaped elsewhere, or never ours: it is not running as our child.
  if (result < 0 && errno == ECHILD) return 0;
  return std::nullopt;
}

// An interrupting signal does not cut the wait short. If the child cannot be waited for, the
// result is 0, as for a normal exit.
int WaitForExit(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 0;
  }
  return status;
}

std::string DescribeStatus(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// Asks with SIGTERM first and returns as soon as the group is empty; SIGKILL follows only once the
// grace has run out.
void EndGroup(pid_t leader, std::chrono::milliseconds grace) {
  using namespace std::chrono_literals;
  kill(-leader, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + grace;
  while (std::chrono::steady_clock::now() < deadline) {
    // Ended members stay in the group as zombies until reaped, leader and orphans alike.
    ReapEnded();
    if (!GroupExists(leader)) return;
    std::this_thread::sleep_for(5ms);
  }
  kill(-leader, SIGKILL);
  ReapEnded();
}

void AdoptOrphans() {
  prctl(PR_SET_CHILD_SUBREAPER, 1);
}

// Killing a child can hand us its own children if AdoptOrphans was called, so the list is taken
// anew each round.
void ReapAllChildren() {
  while (true) {
    ReapEnded();
    const std::vector<pid_t> children = RunningChildren();
    if (children.empty()) {
      // An empty list is not enough: only ECHILD proves that no child is left.
      if (waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD) return;
      continue;
    }
    for (const pid_t child : children) kill(child, SIGKILL);
    // Blocks until one child has ended, so the loop does not spin while the killed ones die.
    waitpid(-1, nullptr, 0);
  }
}

void CatchInterruptions() {
  struct sigaction action {};
  action.sa_handler = MarkInterrupted;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    sigaction(signal_number, &action, nullptr);
  }
}

bool Interrupted() {
  return interrupted != 0;
}

}  // namespace parade
