/*
 * Closes a session in steps: the console is marked closing, then a loop looks about every 10 ms at
 * what still runs, at first only waiting, then sending SIGTERM, then SIGKILL. StillThere makes
 * each look afresh from the console's attached programs and the caller's processes and groups, so
 * programs that attach late are found too.
 */
#include "shared/host/native/session_end.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <thread>

#include "shared/host/native/child_process.h"
#include "shared/machine/host_calls.h"

namespace parade {

namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool GroupExists(pid_t group) {
  // EPERM means that the group exists but may not be signalled.
  return kill(-group, 0) == 0 || errno == EPERM;
}

// An ended member keeps its group in the process table until it is reaped.
void ReapEnded(const std::vector<pid_t>& groups) {
  for (const pid_t group : groups) {
    while (waitpid(-group, nullptr, WNOHANG) > 0) {
    }
  }
}

// What of the session still runs.
struct Left {
  std::vector<pid_t> processes;  // none of them in one of the groups
  std::vector<pid_t> groups;
  bool this_process = false;

  bool empty() const { return processes.empty() && groups.empty() && !this_process; }
};

Left StillThere(Console& console, const SessionParts& parts) {
  Left left;
  ReapEnded(parts.groups);
  for (const pid_t group : parts.groups) {
    if (GroupExists(group)) left.groups.push_back(group);
  }
  // A member of a listed group gets the group's signal; listing it singly as well would give it a
  // second SIGTERM.
  const auto signalled_with_a_group = [&](pid_t pid) {
    return std::find(parts.groups.begin(), parts.groups.end(), getpgid(pid)) != parts.groups.end();
  };
  std::vector<pid_t> candidates = parts.processes;
  const pid_t self = getpid();
  for (const AttachedProgram& program : console.Programs()) {
    if (program.process_id == self) {
      // A caller that did not name itself as part of the session is not waited for, even while
      // attached.
      left.this_process = left.this_process || parts.this_process;
    } else {
      candidates.push_back(program.process_id);
    }
  }
  for (const pid_t pid : candidates) {
    if (Running(pid) && !signalled_with_a_group(pid)) left.processes.push_back(pid);
  }
  return left;
}

}  // namespace

void EndSession(Console& console, const SessionParts& parts) {
  console.Close();
  const Clock::time_point start = Clock::now();
  const Clock::time_point signal_at = start + kClosingGrace;
  // With attach_wait 0, SIGTERM goes out after 1000 ms and SIGKILL after 3000; an attach_wait of
  // 500 moves the SIGKILL to 3500.
  const Clock::time_point kill_at = signal_at + parts.attach_wait + kSignalGrace;
  std::set<pid_t> signalled;  // processes, and groups as their negative numbers
  bool seen = false;
  for (;;) {
    const Left left = StillThere(console, parts);
    const Clock::time_point now = Clock::now();
    // Finding nothing ends the loop only once something was seen or attach_wait has passed; before
    // that, a program may still attach.
    if (left.empty() && (seen || now - start >= parts.attach_wait)) return;
    seen = seen || !left.empty();
    if (now >= kill_at) {
      for (const pid_t pid : left.processes) kill(pid, SIGKILL);
      for (const pid_t group : left.groups) kill(-group, SIGKILL);
      ReapEnded(parts.groups);
      return;
    }
    if (now >= signal_at) {
      // Once each: a program's first SIGTERM closes its console, a second would end it at once.
      for (const pid_t pid : left.processes) {
        if (signalled.insert(pid).second) kill(pid, SIGTERM);
      }
      for (const pid_t group : left.groups) {
        if (signalled.insert(-group).second) kill(-group, SIGTERM);
      }
      if (left.this_process) EndThisProcess();
    }
    std::this_thread::sleep_for(10ms);
  }
}

}  // namespace parade
