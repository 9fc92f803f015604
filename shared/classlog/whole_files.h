#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace parade::classlog {

// The class's files are read and written whole with the system's calls: the C++ streams would
// bring their whole machinery into the page's module.

// The file's bytes, or nothing when it cannot be opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
// Writes to a new name beside the file (its name and `suffix`) and renames it over: a reader
// finds the old file or the new one, never half of it.
bool ReplaceWholeFile(const std::filesystem::path& path, std::string_view bytes,
                      std::string_view suffix);
// Adds the bytes at the file's end, making the file when there is none.
bool AppendToFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace parade::classlog
