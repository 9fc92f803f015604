#include "programs/program_table.h"

#include "games/game2/game2.h"
#include "games/game3/game3.h"
#include "games/game5/game5.h"
#include "games/game6/game6.h"
#include "games/game7/game7.h"
#include "loader/picture_loader.h"
#include "main/main_program.h"

namespace parade {

namespace {
// One line a program; a game joins with its run function and its library in CMakeLists.txt.
constexpr InPlaceProgram kPrograms[] = {
    {"WDSPEL0", RunMainProgram},
    {"WDSPEL2", RunGame2},
    {"WDSPEL3", RunGame3},
    {"WDSPEL5", RunGame5},
    {"WDSPEL6", RunGame6},
    {"WDSPEL7", RunGame7},
    {"WDPL0", RunPictureLoader},
};
}  // namespace

std::span<const InPlaceProgram> ProgramTable() {
  return kPrograms;
}

}  // namespace parade
