#pragma once

#include <chrono>
#include <filesystem>

namespace parade {

class Console;

enum class LockKind { kShared, kExclusive };

// The locks through which the sessions on one root (one disk, or a network folder that many
// computers share) take turns, on the lock file "parade.lck" in the root: its first byte is
// the register's lock, shared to read the register and the result files, exclusive to change
// them; each byte after it is a session's place (the folder of its own hand-off). The system
// drops a program's locks when it ends, however it ends.
class RootLocks {
 public:
  RootLocks(Console& console, std::filesystem::path root);
  ~RootLocks();
  RootLocks(const RootLocks&) = delete;
  RootLocks& operator=(const RootLocks&) = delete;

  static constexpr std::chrono::milliseconds kUntilFree = std::chrono::milliseconds::max();

  // Takes the register's lock, waiting up to `patience` while another session holds it;
  // false when it holds it still. Waiting until it is free ends with the session (raising
  // SessionEnded) when that ends first. Taken again while this program holds it, it is held
  // until the last Unlock; only the exclusive lock can be taken again exclusively.
  bool LockRegister(LockKind kind, std::chrono::milliseconds patience);
  void UnlockRegister() noexcept;

  // A place that no other session on the root holds, 1 and up, kept until this program ends.
  int ClaimPlace();

 private:
  int Descriptor();

  Console& console_;
  std::filesystem::path root_;
  int descriptor_ = -1;
  int register_holds_ = 0;
  LockKind register_kind_ = LockKind::kShared;
  int place_ = 0;
};

}  // namespace parade
