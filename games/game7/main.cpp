/*
 * Runs RunGame7 as a program of its own, under the name WDSPEL7.
 */
#include "games/games.h"
#include "loader/picture_loader.h"
#include "shared/host/native/program.h"

int main(int argc, char** argv) {
  return parade::RunProgram(argc, argv, "WDSPEL7", parade::RunGame7,
                            {.carried = parade::kCarriedLoader});
}
