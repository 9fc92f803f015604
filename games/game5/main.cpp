/*
 * Starts the program WDSPEL5 with RunGame5 and passes along the carried loader.
 */
#include "games/games.h"
#include "loader/picture_loader.h"
#include "shared/host/native/program.h"

int main(int argc, char** argv) {
  return parade::RunProgram(argc, argv, "WDSPEL5", parade::RunGame5,
                            {.carried = parade::kCarriedLoader});
}
