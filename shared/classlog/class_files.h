#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "shared/pupilfiles/text_records.h"

namespace parade::classlog {

// The class's own files beneath the root: naam.dat, and data/N.dat and data/N.log of pupils
// 1..34. Another file of the root (the settings, game 3's 35.dat, ...) is none of the class's.
struct ClassFiles {
  std::optional<std::string> names;    // naam.dat, when there is one
  std::map<int, std::string> results;  // data/N.dat
  std::map<int, std::string> logs;     // data/N.log

  bool operator==(const ClassFiles&) const = default;
};

inline constexpr int kRegisterSize = kMaxPupils;

// Reads the class's files from the root folder; a file that is not there is not in them.
ClassFiles ReadClassFiles(const std::filesystem::path& root);
// Makes the root's class files exactly `files`, writing only those that differ; false when a
// file could not be written. Returns through `changed` how many files it wrote or removed.
bool WriteClassFiles(const std::filesystem::path& root, const ClassFiles& files, int& changed);

}  // namespace parade::classlog
