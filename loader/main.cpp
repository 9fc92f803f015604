#include "loader/picture_loader.h"
#include "shared/platform/program.h"

int main(int argc, char** argv) {
  return parade::RunProgram(argc, argv, "WDPL0", parade::RunPictureLoader,
                            parade::RootUse::kOptional);
}
