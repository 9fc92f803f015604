/*
 * Lets sessions take turns through byte-range locks on one file, opened when a lock is first asked
 * for. LockRegister and HoldRegisterUse wait through Take, which tries again in slices of at most
 * kLook, while ClaimPlace tries its bytes without waiting. The register's lock is counted, so each
 * successful LockRegister needs its own UnlockRegister; the register's use is a flag that one
 * release clears.
 */
#include "shared/machine/root_locks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "shared/machine/console.h"
#include "shared/machine/dos_path.h"
#include "shared/machine/failure.h"
#include "shared/machine/file_io.h"
#include "shared/machine/platform.h"

namespace parade {

namespace {
using std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

// How often a wait looks whether its session has ended.
constexpr milliseconds kLook{250};

bool HeldByAnother(int error) {
  // An interrupted wait counts as held too, so that Take checks the clock and tries again instead
  // of failing.
  return error == EAGAIN || error == EACCES || error == EINTR;
}

RangeLock RangeLockOf(LockKind kind) {
  return kind == LockKind::kExclusive ? RangeLock::kExclusive : RangeLock::kShared;
}
}  // namespace

RootLocks::RootLocks(Console& console, std::filesystem::path root)
    : console_(console), root_(std::move(root)) {}

RootLocks::~RootLocks() {
  if (descriptor_ >= 0) close(descriptor_);
}

int RootLocks::Descriptor() {
  if (descriptor_ < 0) {
    descriptor_ =
        OpenRegularFileBeneath(root_, MapDosPathInRoot(root_, kFile), O_RDWR | O_CREAT, 0666);
  }
  return descriptor_;
}

bool RootLocks::LockRegister(LockKind kind, milliseconds patience) {
  if (register_holds_ > 0) {
    // A shared lock made exclusive could wait for another session that waits for it.
    if (kind == LockKind::kExclusive && register_kind_ != LockKind::kExclusive) {
      Fail(failure::kIllegalFunctionCall);
    }
    // A shared request inside an exclusive hold leaves register_kind_ exclusive, so the lock stays
    // exclusive until the last unlock.
    ++register_holds_;
    return true;
  }
  if (!Take(kRegisterByte, kind, patience)) return false;
  register_holds_ = 1;
  register_kind_ = kind;
  return true;
}

bool RootLocks::Take(long byte, LockKind kind, milliseconds patience) {
  const int descriptor = Descriptor();
  const RangeLock range = RangeLockOf(kind);
  const bool until_free = patience == kUntilFree;
  // Adding kUntilFree to the present time would overflow, hence the separate furthest deadline.
  const SteadyClock::time_point deadline =
      until_free ? SteadyClock::time_point::max() : SteadyClock::now() + patience;
  milliseconds wait{0};
  while (LockRange(descriptor, byte, 1, range, wait) != 0) {
    if (!HeldByAnother(errno)) FailFromErrno();
    if (until_free && console_.Closing()) throw SessionEnded{};
    const SteadyClock::time_point now = SteadyClock::now();
    if (now >= deadline) return false;
    // Rounded up, since a remainder below a millisecond would become a wait of 0 and spin. With a
    // patience of 600 ms the waits are 0, 250, 250 and about 100 ms.
    wait = until_free ? kLook : std::min(kLook, std::chrono::ceil<milliseconds>(deadline - now));
  }
  return true;
}

void RootLocks::UnlockRegister() noexcept {
  // After two LockRegister calls the first unlock only counts down from 2 to 1; an unlock without
  // a hold does nothing.
  if (register_holds_ == 0 || --register_holds_ > 0) return;
  // Nothing to report from here: a lock that would not go goes when the program ends.
  LockRange(descriptor_, kRegisterByte, 1, RangeLock::kUnlocked, milliseconds{0});
}

bool RootLocks::HoldRegisterUse(milliseconds patience) {
  if (register_use_) return true;
  register_use_ = Take(kRegisterUseByte, LockKind::kShared, patience);
  return register_use_;
}

void RootLocks::LetGoOfRegisterUse() noexcept {
  if (!register_use_) return;
  register_use_ = false;
  LockRange(descriptor_, kRegisterUseByte, 1, RangeLock::kUnlocked, milliseconds{0});
}

int RootLocks::ClaimPlace() {
  if (place_ > 0) return place_;
  const int descriptor = Descriptor();
  // The place number is also the byte's offset, so counting starts at 1, past the register's byte
  // 0.
  for (int place = 1; place <= kMostPlaces; ++place) {
    if (LockRange(descriptor, place, 1, RangeLock::kExclusive, milliseconds{0}) == 0) {
      place_ = place;
      return place_;
    }
    if (!HeldByAnother(errno)) FailFromErrno();
  }
  Fail(failure::kPermissionDenied);
}

}  // namespace parade
