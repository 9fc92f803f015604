#include "shared/platform/native_launcher.h"

namespace parade {

// The page starts no processes: every program runs in place through the launcher the page
// gives each platform, and a name not in its table is not there.
NativeLauncher::NativeLauncher(std::filesystem::path root, std::filesystem::path program_directory)
    : root_(std::move(root)), program_directory_(std::move(program_directory)) {}

bool NativeLauncher::Launch(const std::string&, const std::vector<std::string>&, int) {
  return false;
}

}  // namespace parade
