#include "programs/program_table.h"

#include "loader/picture_loader.h"
#include "main/main_program.h"

namespace parade {

namespace {
// One line a program; a game joins with its run function and its library in CMakeLists.txt.
constexpr InPlaceProgram kPrograms[] = {
    {"WDSPEL0", RunMainProgram},
    {"WDPL0", RunPictureLoader},
};
}  // namespace

std::span<const InPlaceProgram> ProgramTable() {
  return kPrograms;
}

}  // namespace parade
