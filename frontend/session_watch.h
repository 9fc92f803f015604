#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shared/machine/console.h"

namespace parade {

// Follows the programs of the console: whether the session is over, which program runs, and
// ending them all when the window closes.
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
  // Ends every program of the console and returns when none is left. With a wait, programs
  // that attach within it are ended too (the window failed before its program attached).
  void CloseAll(std::chrono::milliseconds attach_wait = std::chrono::milliseconds{0});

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
