#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "shared/machine/settings.h"

namespace parade {

// A setting that is missing, unknown or out of range, in words for the user.
struct SettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads ROOT/parade.ini with inih. Missing keys take their defaults; a missing file gives all
// defaults.
Settings LoadSettings(const std::filesystem::path& ini_file);

// The file of a `printer = file:PATH` setting as a path inside the root: PATH relative to the
// root, or absolute beneath it. Nothing when PATH leaves the root or names no file in it, since
// every computer of the class can write parade.ini.
std::optional<std::filesystem::path> PrinterFileInRoot(const std::filesystem::path& root,
                                                       std::string_view path);

// The text of a parade.ini with every setting at its default and a comment on each.
std::string DefaultSettingsText();

}  // namespace parade
