#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace parade::testing {

// A class as its files hold it: the register's names in order, and every file of the data
// folder by name with its bytes.
struct ClassFiles {
  std::vector<std::string> names;
  std::map<std::string, std::string> data;
  bool operator==(const ClassFiles&) const = default;
};

// Writes naam.dat and the data files (the data folder holds nothing else afterwards).
void WriteClassFiles(const std::filesystem::path& root, const ClassFiles& files);
// Reads the register as the listing reads it, and the whole data folder.
ClassFiles ReadClassFiles(const std::filesystem::path& root);

}  // namespace parade::testing
