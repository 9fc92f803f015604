#pragma once

#include <chrono>
#include <filesystem>
#include <string_view>

namespace parade {

class Console;

enum class LockKind { kShared, kExclusive };

// The locks through which the sessions on one root (one disk, or a network folder that many
// computers share) take turns, on the lock file "parade.lck" in the root: its first byte is
// the register's lock, shared to read the register and the result files, exclusive to change
// them; each byte after it is a session's place (the folder of its own hand-off); then the
// register's use and the place of the root's parade-sync. The system drops a program's locks
// when it ends, however it ends.
class RootLocks {
 public:
  static constexpr std::string_view kFile = "C:\\Parade\\parade.lck";
  static constexpr long kRegisterByte = 0;
  // More sessions on one root than any class has computers: bytes 1 to 999.
  static constexpr int kMostPlaces = 999;
  static constexpr long kRegisterUseByte = kMostPlaces + 1;
  static constexpr long kSyncByte = kMostPlaces + 2;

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

  // The register's use, held shared while the main program is beyond its main menu, where it
  // holds a pupil's number or the register: parade-sync changes the register from the class
  // server only while it can take this exclusively, so never under a program that holds one.
  // Waits as LockRegister does while parade-sync makes such a change.
  bool HoldRegisterUse(std::chrono::milliseconds patience);
  void LetGoOfRegisterUse() noexcept;

  // A place that no other session on the root holds, 1 and up, kept until this program ends.
  int ClaimPlace();

 private:
  int Descriptor();
  // Takes the byte's lock, waiting as LockRegister says.
  bool Take(long byte, LockKind kind, std::chrono::milliseconds patience);

  Console& console_;
  std::filesystem::path root_;
  int descriptor_ = -1;
  int register_holds_ = 0;
  LockKind register_kind_ = LockKind::kShared;
  int place_ = 0;
  bool register_use_ = false;
};

}  // namespace parade
