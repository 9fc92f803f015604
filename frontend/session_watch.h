#pragma once

#include <sys/types.h>

#include <vector>

#include "shared/machine/console.h"

namespace parade {

// Follows the programs of the console: whether the session is over.
class SessionWatch {
 public:
  explicit SessionWatch(Console& console);

  // True once the console is closing, the programs have all ended, or the program that
  // started the window is gone. The processes are looked at only when one has ended.
  bool Ended(bool process_ended);

 private:
  std::vector<pid_t> AttachedPrograms();

  Console& console_;
  pid_t parent_;
  bool seen_program_ = false;
};

}  // namespace parade
