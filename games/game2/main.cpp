/*
 * Runs game 2 as a program of its own through RunProgram.
 */
#include "games/games.h"
#include "loader/picture_loader.h"
#include "shared/host/native/program.h"

int main(int argc, char** argv) {
  return parade::RunProgram(argc, argv, "WDSPEL2", parade::RunGame2,
                            {.carried = parade::kCarriedLoader});
}
