/*
 * Finds the folder of the running executable through /proc/self/exe, or else from argument 0 made
 * absolute against the current directory.
 */
#include "shared/host/native/program_directory.h"

#include <system_error>

namespace parade {

std::filesystem::path ProgramDirectory(const char* argv0) {
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) executable = std::filesystem::absolute(argv0);
  return executable.parent_path();
}

}  // namespace parade
