#pragma once

#include <sys/types.h>

#include <chrono>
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

// Starts program with arguments (argument 0 included) as the leader of a new process group,
// with the environment of this process and no shell. Throws std::runtime_error.
pid_t SpawnGroupLeader(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments);

// The exit status once the process has ended (and is reaped); nullopt while it runs.
std::optional<int> Ended(pid_t pid);

// Waits for the process to end and gives its exit status.
int WaitForExit(pid_t pid);

// Describes a wait status: "exit 0", "signal 15".
std::string DescribeStatus(int status);

// Ends every process of the group whose leader is given: SIGTERM, then SIGKILL for what is
// still there after the grace time. Reaps the leader if not yet reaped.
void EndGroup(pid_t leader, std::chrono::milliseconds grace);

// Makes this process the reaper of its orphaned descendants, so none outlives it unseen.
void AdoptOrphans();
// Kills and reaps every child left (adopted orphans included).
void ReapAllChildren();

// SIGINT, SIGTERM and SIGHUP only mark an interruption, which the run then acts on.
void CatchInterruptions();
bool Interrupted();

}  // namespace parade
