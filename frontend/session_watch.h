#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "shared/machine/console.h"

namespace parade {

// Follows the programs of the console: whether the session is over, and which program runs.
class SessionWatch {
 public:
  explicit SessionWatch(Console& console);

  // True once the console is closing, the programs have all ended, or the program that
  // started the window is gone. The processes are looked at only when one has ended.
  bool Ended(bool process_ended);
  // The newest program, once it has run for a moment: the picture loader, which runs for a
  // fraction of a second for every picture, does not make the title flicker.
  const std::string& RunningProgram();
  // While a new program has yet to run for that moment: the time until it has.
  std::optional<std::chrono::milliseconds> TitleSettlesIn() const;

 private:
  using Clock = std::chrono::steady_clock;
  std::vector<pid_t> AttachedPrograms(std::string* newest_name);

  Console& console_;
  pid_t parent_;
  bool seen_program_ = false;
  std::string running_;
  std::string candidate_;
  Clock::time_point candidate_since_{};
};

}  // namespace parade
