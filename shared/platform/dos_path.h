#pragma once

#include <filesystem>
#include <string_view>

namespace parade {

// Maps a DOS path that starts with C:\Parade\ (any case) to the host path below root. Every
// later component matches an existing name without regard to case, or keeps the spelling of
// the path when nothing matches. A path outside the root, or with an empty, "." or ".."
// component, fails with "bad file name".
std::filesystem::path MapDosPath(const std::filesystem::path& root, std::string_view dos_path);

}  // namespace parade
