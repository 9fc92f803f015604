#pragma once

#include <span>

#include "shared/host/in_place_launcher.h"

namespace parade {

// Every program of the system by its DOS name, for the in-place launcher.
std::span<const InPlaceProgram> ProgramTable();

}  // namespace parade
