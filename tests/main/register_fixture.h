#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shared/machine/platform.h"
#include "tests/support/platform_fixture.h"

namespace parade::testing {

inline const std::string kNoFile = "(none)";

// A pupil's name with the bytes of its result file, of its answer log and of its note of
// answers not kept, each "(none)" when there is no such file.
struct Pupil {
  std::string name;
  std::string results;
  std::string log;
  std::string unkept = kNoFile;
  bool operator==(const Pupil&) const = default;
};
using Register = std::vector<Pupil>;

void WriteRegister(const TemporaryRoot& root, const Register& pupils);
// The register as the files hold it, read the way the listing reads it. No log or note may be
// left behind beyond the register, nor stand in a later pupil's way.
Register ReadRegister(const TemporaryRoot& root);

// A change of the register: one of its three kinds, with the register before and after it.
struct Case {
  const char* what;
  Register before;
  std::function<void(Platform&)> change;
  Register after;
};
// Adding a fifth pupil, deleting pupil 2 of 5, deleting all.
std::vector<Case> Cases();

// Runs the change in a process of its own with PARADE_FILE_FAULT set to the fault (none when
// empty), as the main program would run it, and returns how that process ended (waitpid's
// status): exit status 3 is the error screen.
int RunChange(const std::filesystem::path& root, const std::string& fault,
              const std::function<void(Platform&)>& change);

// What the main program's start does with the register, in a process of its own; its exit
// status as RunChange gives it.
int Restart(const std::filesystem::path& root);

}  // namespace parade::testing
