#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace parade {

// The root of every DOS path of the programs.
inline constexpr std::string_view kDosRoot = "C:\\Parade\\";

// DOS names compare in upper case: the text with a..z made A..Z.
std::string DosUpperCase(std::string_view text);
// True when the path starts with C:\Parade\ in any case.
bool IsBelowDosRoot(std::string_view dos_path);

// Maps a DOS path that starts with C:\Parade\ (any case) to the host path below root. Every
// later component matches an existing name without regard to case, or keeps the spelling of
// the path when nothing matches. A path outside the root, or with an empty, "." or ".."
// component, fails with "bad file name".
std::filesystem::path MapDosPath(const std::filesystem::path& root, std::string_view dos_path);
// The same path relative to the root ("" for the root itself), for opening beneath it.
std::filesystem::path MapDosPathInRoot(const std::filesystem::path& root,
                                       std::string_view dos_path);
// The same relative path spelt as written, checked the same way but looking at no name.
std::filesystem::path DosPathAsWritten(std::string_view dos_path);

}  // namespace parade
