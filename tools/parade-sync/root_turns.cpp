#include "tools/parade-sync/root_turns.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace parade::sync {

namespace {
// The bytes of the root's lock file, as the programs lock them.
constexpr off_t kRegisterByte = 0;
constexpr off_t kMainMenuByte = 1000;
constexpr off_t kSyncersByte = 1001;
// A program holds the register's lock for a few file operations.
constexpr std::chrono::milliseconds kLookAgain{20};

bool Lock(int descriptor, off_t byte, short type) {
  if (descriptor < 0) return false;
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = byte;
  range.l_len = 1;
  return fcntl(descriptor, F_OFD_SETLK, &range) == 0;
}

bool HeldByAnother() {
  return errno == EAGAIN || errno == EACCES || errno == EINTR;
}

// Waits while a program holds the lock. A file system without locks has no sessions to take
// turns with.
void LockWaiting(int descriptor, off_t byte, short type) {
  while (!Lock(descriptor, byte, type) && descriptor >= 0 && HeldByAnother()) {
    std::this_thread::sleep_for(kLookAgain);
  }
}
}  // namespace

RootTurns::RootTurns(std::filesystem::path root) : root_(std::move(root)) {}

RootTurns::~RootTurns() {
  if (descriptor_ >= 0) close(descriptor_);
}

int RootTurns::Descriptor() {
  if (descriptor_ < 0) {
    descriptor_ = open((root_ / "parade.lck").c_str(),
                       O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
  }
  return descriptor_;
}

bool RootTurns::HoldSyncersPlace() {
  if (!syncers_place_) syncers_place_ = Lock(Descriptor(), kSyncersByte, F_WRLCK);
  return syncers_place_;
}

RootTurns::Reading::Reading(RootTurns& turns) : turns_(turns) {
  LockWaiting(turns_.Descriptor(), kRegisterByte, F_RDLCK);
}

RootTurns::Reading::~Reading() {
  Lock(turns_.descriptor_, kRegisterByte, F_UNLCK);
}

RootTurns::Changing::Changing(RootTurns& turns) : turns_(turns) {
  LockWaiting(turns_.Descriptor(), kRegisterByte, F_WRLCK);
}

RootTurns::Changing::~Changing() {
  Lock(turns_.descriptor_, kRegisterByte, F_UNLCK);
}

RootTurns::Quiet::Quiet(RootTurns& turns)
    : turns_(turns), held_(Lock(turns_.Descriptor(), kMainMenuByte, F_WRLCK)) {}

RootTurns::Quiet::~Quiet() {
  if (held_) Lock(turns_.descriptor_, kMainMenuByte, F_UNLCK);
}

}  // namespace parade::sync
