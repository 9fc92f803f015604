/*
 * Starts the program WDSPEL4 with RunGame4 as the game to run.
 */
#include "games/games.h"
#include "shared/platform/program.h"

int main(int argc, char** argv) {
  return parade::RunProgram(argc, argv, "WDSPEL4", parade::RunGame4);
}
