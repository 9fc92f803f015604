#include "loader/picture_loader.h"
#include "main/main_program.h"
#include "shared/host/native/program.h"

int main(int argc, char** argv) {
  return parade::RunProgram(
      argc, argv, "WDSPEL0", parade::RunMainProgram,
      {.carried = parade::kCarriedLoader, .printer_use = parade::PrinterUse::kPrints});
}
