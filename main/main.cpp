#include "main/main_program.h"
#include "shared/host/native/program.h"

int main(int argc, char** argv) {
  return parade::RunProgram(argc, argv, "WDSPEL0", parade::RunMainProgram,
                            parade::RootUse::kRequired, parade::PrinterUse::kPrints);
}
