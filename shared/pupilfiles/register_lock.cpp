#include "shared/pupilfiles/register_lock.h"

#include <chrono>

#include "shared/screen/screen.h"

namespace parade {

namespace {
// A change takes a few file operations; a wait longer than this is worth telling.
constexpr std::chrono::milliseconds kMoment{700};
constexpr const char* kWaiting = "Even wachten: een andere computer werkt de namenlijst bij.....";

// take(patience) takes a lock; told on the status strip when it is not there at once.
template <typename Take>
void TakeTelling(Platform& platform, Take take) {
  if (take(kMoment)) return;
  const StatusNotice notice(platform, kWaiting);
  take(RootLocks::kUntilFree);
}
}  // namespace

RegisterLock::RegisterLock(Platform& platform, LockKind kind) : platform_(platform) {
  TakeTelling(platform, [&](std::chrono::milliseconds patience) {
    return platform.locks().LockRegister(kind, patience);
  });
}

void HoldRegisterUse(Platform& platform) {
  TakeTelling(platform, [&](std::chrono::milliseconds patience) {
    return platform.locks().HoldRegisterUse(patience);
  });
}

RegisterLock::~RegisterLock() {
  platform_.locks().UnlockRegister();
}

}  // namespace parade
