#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "shared/machine/settings.h"

namespace parade {

// A setting that is missing, unknown or out of range, in words for the user.
struct SettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads ROOT/parade.ini with inih. Missing keys take their defaults; a missing file gives all
// defaults.
Settings LoadSettings(const std::filesystem::path& ini_file);

// The text of a parade.ini with every setting at its default and a comment on each.
std::string DefaultSettingsText();

}  // namespace parade
