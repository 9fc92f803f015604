#pragma once

#include <filesystem>
#include <vector>

namespace parade {

// One PNG with every given picture at 4:3, in order of picture number, each under its number.
void WriteContactSheet(const std::filesystem::path& out,
                       const std::vector<std::filesystem::path>& pictures);

}  // namespace parade
