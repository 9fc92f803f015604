#pragma once

#include <string_view>

#include "shared/machine/platform.h"

namespace parade {

// A change of the register that cannot go on. It is said on the terminal and on a line under
// the error screen's trace: the file in its way and what to do about it.
struct RegisterBlocked : PlatformFailure {
  // Whether the names and result files still agree, so that the overview shows them rightly.
  bool register_readable = false;
};

// Blocks the change on the file with the failure; what to do follows from the failure unless
// it is given.
[[noreturn]] void Blocked(Platform& platform, std::string_view dos_path, int failure_number,
                          std::string_view what_to_do = {});

// Runs one operation on a file of the register: its failure blocks the change on that file.
template <typename Operation>
decltype(auto) OnFile(Platform& platform, std::string_view dos_path, Operation&& operation) {
  try {
    return operation();
  } catch (const RegisterBlocked&) {
    throw;
  } catch (const PlatformFailure& failure) {
    Blocked(platform, dos_path, failure.number);
  }
}

}  // namespace parade
