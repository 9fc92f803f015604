#include "shared/pupilfiles/register_lock.h"

#include <chrono>

#include "shared/screen/screen.h"

namespace parade {

namespace {
// A change takes a few file operations; a wait longer than this is worth telling.
constexpr std::chrono::milliseconds kMoment{700};
constexpr const char* kWaiting = "Even wachten: een andere computer werkt de namenlijst bij.....";
}  // namespace

RegisterLock::RegisterLock(Platform& platform, LockKind kind) : platform_(platform) {
  RootLocks& locks = platform.locks();
  if (locks.LockRegister(kind, kMoment)) return;
  const StatusNotice notice(platform, kWaiting);
  locks.LockRegister(kind, RootLocks::kUntilFree);
}

RegisterLock::~RegisterLock() {
  platform_.locks().UnlockRegister();
}

}  // namespace parade
