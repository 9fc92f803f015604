#pragma once

#include <sys/types.h>

#include <chrono>
#include <vector>

#include "shared/machine/console.h"

namespace parade {

// How long the programs of a closing session get to end by themselves before they are
// signalled, and how long a signalled one gets before it is killed.
inline constexpr std::chrono::milliseconds kClosingGrace{1000};
inline constexpr std::chrono::milliseconds kSignalGrace{2000};

// What a session holds besides the programs attached to its console.
struct SessionParts {
  // Process groups of children of this process: the harness's program and its window.
  std::vector<pid_t> groups{};
  // Single processes: the window a program started.
  std::vector<pid_t> processes{};
  // A program that attaches within this time is ended too (the window failed before its
  // program attached).
  std::chrono::milliseconds attach_wait{0};
  // This process is one of the session's programs: it ends at once when it is still attached
  // after the grace. Otherwise this process is never signalled.
  bool this_process = false;
};

// The one way a session ends, for the window, the harness and a program alike: marks the
// console closing, so that every program ends by itself at its next key read, wait or command
// line; gives SIGTERM to what is still there after kClosingGrace, and SIGKILL to what is still
// there kSignalGrace later. Returns when nothing of the session is left.
void EndSession(Console& console, const SessionParts& parts = {});

}  // namespace parade
