#pragma once

#include <exception>
#include <string>

#include "shared/platform/platform.h"

namespace parade {

// Which word the error screen puts before the SUB id: the main program and the games of the
// time printed it differently, and users quoted it that way to the supplier.
enum class ProgramKind { kMainProgram, kGame };

// Where a program is, for the error screen: kept up to date by the top-level flow (module
// name, location code) and by every routine (SUB id). One value each, not a stack.
struct ErrorTrace {
  ProgramKind kind = ProgramKind::kMainProgram;
  std::string module_name;
  int location_code = 0;
  int sub_id = 0;
  // The numbers the text box and the key wait report: game 5 has them the other way round.
  int text_box_sub_id = 111;
  int wait_key_from_sub_id = 112;
  // What stands in the way of a change of the register and what to do about it, on a line
  // under the trace; empty for any other failure.
  std::string note{};
};

extern ErrorTrace trace;

// Sets the SUB id on entry and 0 on exit. A failure keeps the id of the routine it happened
// in, since the error screen must report that one.
class SubId {
 public:
  explicit SubId(int id) : exceptions_on_entry_(std::uncaught_exceptions()) { trace.sub_id = id; }
  ~SubId() {
    if (std::uncaught_exceptions() == exceptions_on_entry_) trace.sub_id = 0;
  }
  SubId(const SubId&) = delete;
  SubId& operator=(const SubId&) = delete;

 private:
  int exceptions_on_entry_;
};

// The module name and location code, set by the top-level flow as it enters a step.
void EnterModule(const char* module_name, int location_code);
void EnterLocation(int location_code);

// The line of the error screen that tells where the failure happened.
std::string TraceLine(const ErrorTrace& error_trace, int failure_number);

// The failure trap: the text-mode error screen with the trace, the user number and the
// supplier line; waits for a key. The program ends after it.
void ErrorScreen(Platform& platform, int failure_number);

}  // namespace parade
