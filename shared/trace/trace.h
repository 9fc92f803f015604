#pragma once

#include <exception>
#include <string>

#include "shared/machine/platform.h"

namespace parade {

// The error trace of a program (ErrorTrace, shared/machine/program_state.h) lives in its
// platform: platform.trace().

// Sets the SUB id on entry and 0 on exit. A failure keeps the id of the routine it happened
// in, since the error screen must report that one.
class SubId {
 public:
  SubId(Platform& platform, int id)
      : trace_(platform.trace()), exceptions_on_entry_(std::uncaught_exceptions()) {
    trace_.sub_id = id;
  }
  ~SubId() {
    if (std::uncaught_exceptions() == exceptions_on_entry_) trace_.sub_id = 0;
  }
  SubId(const SubId&) = delete;
  SubId& operator=(const SubId&) = delete;

 private:
  ErrorTrace& trace_;
  int exceptions_on_entry_;
};

// The module name and location code, set by the top-level flow as it enters a step.
void EnterModule(Platform& platform, const char* module_name, int location_code);
void EnterLocation(Platform& platform, int location_code);

// The line of the error screen that tells where the failure happened.
std::string TraceLine(const ErrorTrace& error_trace, int failure_number);

// The failure trap: the text-mode error screen with the trace, the user number and the
// supplier line; waits for a key. The program ends after it.
void ErrorScreen(Platform& platform, int failure_number);

}  // namespace parade
