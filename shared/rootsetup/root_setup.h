#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace parade {

// Makes root ready for the programs: the folders, the pictures from pictures_source, a user
// number in VOLID and a parade.ini at its defaults. What is there already stays, except
// pictures older than the build's, which are not the user's and are brought up to date.
// Progress and warnings go to report; a failure throws std::filesystem::filesystem_error or
// PlatformFailure.
void SetUpRoot(const std::filesystem::path& root, const std::filesystem::path& pictures_source,
               const std::function<void(std::string_view)>& report);

}  // namespace parade
