/*
 * Lays out a class on disk and reads it back into the same struct, so that a test can compare the
 * two with ==. Both sides share the register's layout: records of 30 bytes without separators.
 */
#include "tests/support/class_files.h"

#include <fstream>
#include <iterator>

namespace parade::testing {

namespace fs = std::filesystem;

namespace {
std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

void WriteClassFiles(const fs::path& root, const ClassFiles& files) {
  std::string records;
  for (std::string name : files.names) {
    // Pads a short name with blanks and cuts a longer one, so that the next record starts at a
    // multiple of 30.
    name.resize(30, ' ');
    records += name;
  }
  std::ofstream(root / "naam.dat", std::ios::binary) << records;
  fs::remove_all(root / "data");
  fs::create_directories(root / "data");
  for (const auto& [name, bytes] : files.data) {
    std::ofstream(root / "data" / name, std::ios::binary) << bytes;
  }
}

ClassFiles ReadClassFiles(const fs::path& root) {
  ClassFiles files;
  const std::string names = Bytes(root / "naam.dat");
  // Stops after 34 names, even if the file goes on.
  for (std::size_t at = 0; at < names.size() && files.names.size() < 34; at += 30) {
    std::string record = names.substr(at, 30);
    // A record that starts with a blank or a zero byte ends the register, whatever follows it.
    if (record[0] == ' ' || record[0] == '\0') break;
    while (!record.empty() && (record.back() == ' ' || record.back() == '\0')) record.pop_back();
    files.names.push_back(record);
  }
  for (const auto& entry : fs::directory_iterator(root / "data")) {
    files.data[entry.path().filename().string()] = Bytes(entry.path());
  }
  return files;
}

}  // namespace parade::testing
