#pragma once

#include <filesystem>

namespace parade {

// The folder of the running executable, where the system's programs find one another and their
// pictures: the kernel's link to the executable, or, where that cannot be read, the folder of
// the name it was started by (argument 0).
std::filesystem::path ProgramDirectory(const char* argv0);

}  // namespace parade
