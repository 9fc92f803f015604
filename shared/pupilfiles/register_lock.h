#pragma once

#include "shared/machine/platform.h"

namespace parade {

// Holds the register's lock while it lives: shared to read the register and the result files,
// exclusive to change them. While another session holds it for longer than a moment, the
// status strip says that this one waits. Never held while the program waits for a key or runs
// another program.
class RegisterLock {
 public:
  RegisterLock(Platform& platform, LockKind kind);
  ~RegisterLock();
  RegisterLock(const RegisterLock&) = delete;
  RegisterLock& operator=(const RegisterLock&) = delete;

 private:
  Platform& platform_;
};

// Takes the register's use for the main program (RootLocks::HoldRegisterUse), with the same
// notice while parade-sync changes the register.
void HoldRegisterUse(Platform& platform);

}  // namespace parade
