/*
 * Judges the end of a session from the console's list of attached programs, and asks the system
 * about processes only when the caller reports that one has ended.
 */
#include "frontend/session_watch.h"

#include <unistd.h>

#include <algorithm>

#include "shared/host/native/child_process.h"

namespace parade {

SessionWatch::SessionWatch(Console& console) : console_(console), parent_(getppid()) {}

std::vector<pid_t> SessionWatch::AttachedPrograms() {
  std::vector<pid_t> pids;
  for (const AttachedProgram& program : console_.Programs()) pids.push_back(program.process_id);
  return pids;
}

bool SessionWatch::Ended(bool process_ended) {
  if (console_.Closing()) return true;
  const std::vector<pid_t> pids = AttachedPrograms();
  if (!pids.empty()) seen_program_ = true;
  // An empty list counts as the end only after a program was seen, so a window that opens before
  // the first one attaches stays.
  if (seen_program_ && pids.empty()) return true;

  if (!process_ended) return false;
  // Programs killed from outside never unregister; the window must not outlive them.
  if (getppid() != parent_) return true;
  return !pids.empty() && std::none_of(pids.begin(), pids.end(), Running);
}

}  // namespace parade
