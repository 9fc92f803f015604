#include "shared/trace/trace.h"

#include "shared/directories.h"

namespace parade {

namespace {
// A number as BASIC's PRINT wrote it: a space or a minus sign, the digits, a space.
std::string PrintedNumber(int number) {
  return (number < 0 ? "-" : " ") + std::to_string(number < 0 ? -number : number) + " ";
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
  platform.Print("Uw User-nummer is :");
  platform.Shell(std::string("TYPE ") + kBaseDirectory + "VOLID");
  platform.Print("");
  platform.Print(platform.settings().supplier);
  platform.OfferKeys("");
  while (!platform.Inkey().empty()) {
  }
  while (platform.Inkey().empty()) {
  }
}

}  // namespace parade
