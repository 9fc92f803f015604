#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

#include "shared/machine/settings.h"

namespace parade::sync {

// One run of parade-sync on a root: the password, the root's one parade-sync, the rounds with
// the server and what it says of them on standard error (counts, never a name or a password).
class SyncRun {
 public:
  enum class Mode {
    kOnce,          // one round, then the end
    kUntilStopped,  // until a signal
    kSession,       // beside a session, started by the launcher: nothing asked on a terminal
  };
  SyncRun(std::filesystem::path root, const Settings& settings, Mode mode,
          const std::atomic<bool>& stop);

  // `typed`: the password given on the command's input. The exit status: 0 done, 1 a failure
  // told on standard error, 2 something to set up first.
  int Run(const std::optional<std::string>& typed);

 private:
  std::string HowToGive() const;
  void Say(const std::string& line) const;
  // Sleeps that long, or until stopped; false when stopped.
  bool Sleep(double seconds) const;

  std::filesystem::path root_;
  std::string server_;
  std::string klas_;
  Mode mode_;
  const std::atomic<bool>& stop_;
};

}  // namespace parade::sync
