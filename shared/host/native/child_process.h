#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace parade {

// A process as the host's process table lists it.
struct HostProcess {
  pid_t pid;
  char state;  // 'R', 'S', 'Z' for one that has ended and waits to be reaped, ...
  pid_t parent;
};
std::vector<HostProcess> HostProcesses();
// The one process, or nullopt when the table does not list it.
std::optional<HostProcess> HostProcessOf(pid_t pid);
// True while the process runs: one that has ended but is not yet reaped counts as gone.
bool Running(pid_t pid);

// A program to start with the environment of this process and no shell. It starts with no
// signal blocked and the default action for every signal this process catches.
struct SpawnRequest {
  std::filesystem::path program;
  std::vector<std::string> arguments;  // argument 0 included
  bool search_path = false;            // look a name without '/' up on PATH
  bool new_group = false;              // lead a process group of its own
  int standard_input = kInherited;
  int standard_output = kInherited;  // or kNullDevice
  int standard_error = kInherited;
  // "NAME=VALUE": set in the program's environment, in place of this process's value.
  std::vector<std::string> environment_changes = {};
  static constexpr int kInherited = -1;
  static constexpr int kNullDevice = -2;
};
// Starts the program; 0 and the process in pid, or the host's error number.
int StartProcess(const SpawnRequest& request, pid_t& pid);

// Starts program with arguments (argument 0 included) as the leader of a new process group.
// Throws std::runtime_error.
pid_t SpawnGroupLeader(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments);

// The exit status once the process has ended (and is reaped); nullopt while it runs.
std::optional<int> Ended(pid_t pid);

// Waits for the process to end and gives its wait status; kNotOurs when it is not a child
// of this process to wait for.
inline constexpr int kNotOurs = -1;
int WaitForExit(pid_t pid);

// Describes a wait status: "exit 0", "signal 15".
std::string DescribeStatus(int status);

// Makes this process the reaper of its orphaned descendants, so none outlives it unseen.
void AdoptOrphans();
// Asks for SIGTERM when the process that started this one ends, even killed: a program of a
// session that another program started has no one left to end it then.
void EndWithParent();
// Kills and reaps every child left (adopted orphans included).
void ReapAllChildren();

// SIGINT, SIGTERM and SIGHUP only mark an interruption, which the run then acts on.
void CatchInterruptions();
bool Interrupted();

}  // namespace parade
