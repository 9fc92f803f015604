#include "shared/trace/trace.h"

#include "shared/directories.h"

namespace parade {

namespace {
// A number as BASIC's PRINT wrote it: a space or a minus sign, the digits, a space.
std::string PrintedNumber(int number) {
  return (number < 0 ? "-" : " ") + std::to_string(number < 0 ? -number : number) + " ";
}

// The rows a line of text mode takes, its line end included.
int RowsOf(const std::string& line) {
  return static_cast<int>(line.size()) / kTextColumns + 1;
}
}  // namespace

void EnterModule(Platform& platform, const char* module_name, int location_code) {
  platform.trace().module_name = module_name;
  platform.trace().location_code = location_code;
}

void EnterLocation(Platform& platform, int location_code) {
  platform.trace().location_code = location_code;
}

std::string TraceLine(const ErrorTrace& error_trace, int failure_number) {
  const char* sub_word = error_trace.kind == ProgramKind::kMainProgram ? "SUB" : " sub";
  return "In " + error_trace.module_name + " is fout " + std::to_string(failure_number) +
         " opgetreden in module" + PrintedNumber(error_trace.location_code) + sub_word +
         PrintedNumber(error_trace.sub_id);
}

void ErrorScreen(Platform& platform, int failure_number) {
  platform.Beep();
  platform.SetTextMode(15, 0, 0);
  platform.ClearScreen();
  platform.Print(TraceLine(platform.trace(), failure_number));
  if (!platform.trace().note.empty()) platform.Print(platform.trace().note);
  platform.Print("Uw User-nummer is :");
  // The user number gets the rows that the empty line and the supplier line leave, so that a
  // long VOLID never scrolls the trace off the screen.
  const std::string& supplier = platform.settings().supplier;
  platform.LimitTextRows(kTextRows - 2 - RowsOf(supplier));
  platform.Shell(std::string("TYPE ") + kBaseDirectory + "VOLID");
  platform.LimitTextRows(0);
  platform.Print("");
  platform.Print(supplier);
  platform.OfferKeys("");
  while (!platform.Inkey().empty()) {
  }
  while (platform.Inkey().empty()) {
  }
}

}  // namespace parade
