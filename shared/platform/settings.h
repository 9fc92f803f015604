#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace parade {

enum class Pacing { kPeriod, kFast };

// ROOT/parade.ini, section [parade].
struct Settings {
  char code_key = 'W';
  std::string supplier;
  std::string credit;
  std::string printer = "pdf";
  Pacing pacing = Pacing::kPeriod;
  bool read_aloud = false;  // voorlezen: the pupils' texts spoken as they appear
};

// A setting that is missing, unknown or out of range, in words for the user.
struct SettingsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Missing keys take their defaults; a missing file gives all defaults.
Settings LoadSettings(const std::filesystem::path& ini_file);

// The text of a parade.ini with every setting at its default and a comment on each.
std::string DefaultSettingsText();

}  // namespace parade
