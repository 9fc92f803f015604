#include "programs/program_table.h"

#include "games/games.h"
#include "loader/picture_loader.h"
#include "main/main_program.h"

namespace parade {

namespace {
// One line a program; a game joins with its run function and its library in CMakeLists.txt.
constexpr InPlaceProgram kPrograms[] = {
    {"WDSPEL0", RunMainProgram}, {"WDSPEL1", RunGame1}, {"WDSPEL2", RunGame2},
    {"WDSPEL3", RunGame3},       {"WDSPEL4", RunGame4}, {"WDSPEL5", RunGame5},
    {"WDSPEL6", RunGame6},       {"WDSPEL7", RunGame7}, {"WDPL0", RunPictureLoader},
};
}  // namespace

std::span<const InPlaceProgram> ProgramTable() {
  return kPrograms;
}

}  // namespace parade
