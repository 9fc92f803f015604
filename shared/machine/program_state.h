#pragma once

#include <string>
#include <string_view>

namespace parade {

class Platform;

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

// FontText as a program draws it that has a way of its own (game 5, whose artwork covers the
// assembly strip).
using FontTextRoutine = void (*)(Platform& platform, std::string_view text, int style, int x,
                                 int y);

// What the shared routines keep for one program, beside the machine's state: every program
// has its own, so a program that runs in place of another leaves its caller's as it was.
struct ProgramState {
  ErrorTrace trace;
  FontTextRoutine font_text = nullptr;  // the program's own FontText, when it has one
  // The texts drawn now are for the teacher (the main program's teacher menu): they are not
  // read aloud.
  bool teacher_part = false;
  bool answers_unkept = false;  // the answer log could not be written (pupilfiles.h)
};

}  // namespace parade
