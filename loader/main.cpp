/*
 * Hands the command line to RunProgram, with RunPictureLoader as the work to do.
 */
#include "loader/picture_loader.h"
#include "shared/host/native/program.h"

int main(int argc, char** argv) {
  return parade::RunProgram(argc, argv, "WDPL0", parade::RunPictureLoader,
                            {.root_use = parade::RootUse::kOptional});
}
