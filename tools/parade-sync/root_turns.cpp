/*
 * Takes and lets go of one-byte range locks on the root's lock file, through one descriptor that
 * is opened at first need and shared by the nested guards. Reading and Changing wait for the
 * register's byte, while Quiet and the syncer's place try once and report the outcome. The guards
 * keep a reference to their RootTurns, so it must outlive them.
 */
#include "tools/parade-sync/root_turns.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "shared/machine/dos_path.h"
#include "shared/machine/failure.h"
#include "shared/machine/file_io.h"
#include "shared/machine/host_calls.h"
#include "shared/machine/root_locks.h"

namespace parade::sync {

namespace {
using std::chrono::milliseconds;

bool Lock(int descriptor, long byte, RangeLock lock, milliseconds wait = milliseconds{0}) {
  return descriptor >= 0 && LockRange(descriptor, byte, 1, lock, wait) == 0;
}

// Waits while a program holds the lock; a program holds it for a few file operations.
void LockWaiting(int descriptor, long byte, RangeLock lock) {
  // A descriptor of -1 ends the loop before errno is looked at, since no lock call has set it
  // then.
  while (!Lock(descriptor, byte, lock, milliseconds{250}) && descriptor >= 0 &&
         (errno == EAGAIN || errno == EACCES || errno == EINTR)) {
  }
}
}  // namespace

RootTurns::RootTurns(std::filesystem::path root) : root_(std::move(root)) {}

RootTurns::~RootTurns() {
  if (descriptor_ >= 0) close(descriptor_);
}

int RootTurns::Descriptor() {
  if (descriptor_ < 0) {
    try {
      descriptor_ = OpenRegularFileBeneath(root_, MapDosPathInRoot(root_, RootLocks::kFile),
                                           O_RDWR | O_CREAT, 0666);
    } catch (const PlatformFailure&) {
      // -1 is also the unopened state, so the next call tries the file again.
      descriptor_ = -1;
    }
  }
  return descriptor_;
}

bool RootTurns::HoldSyncersPlace() {
  if (!syncers_place_) {
    // Only success is remembered, so a caller may keep asking until the place is free.
    syncers_place_ = Lock(Descriptor(), RootLocks::kSyncByte, RangeLock::kExclusive);
  }
  return syncers_place_;
}

RootTurns::Reading::Reading(RootTurns& turns) : turns_(turns) {
  LockWaiting(turns_.Descriptor(), RootLocks::kRegisterByte, RangeLock::kShared);
}

RootTurns::Reading::~Reading() {
  Lock(turns_.descriptor_, RootLocks::kRegisterByte, RangeLock::kUnlocked);
}

RootTurns::Changing::Changing(RootTurns& turns) : turns_(turns) {
  LockWaiting(turns_.Descriptor(), RootLocks::kRegisterByte, RangeLock::kExclusive);
}

RootTurns::Changing::~Changing() {
  Lock(turns_.descriptor_, RootLocks::kRegisterByte, RangeLock::kUnlocked);
}

RootTurns::Quiet::Quiet(RootTurns& turns)
    : turns_(turns),
      held_(Lock(turns_.Descriptor(), RootLocks::kRegisterUseByte, RangeLock::kExclusive)) {}

RootTurns::Quiet::~Quiet() {
  if (held_) Lock(turns_.descriptor_, RootLocks::kRegisterUseByte, RangeLock::kUnlocked);
}

}  // namespace parade::sync
