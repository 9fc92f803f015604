#include "tests/support/class_files.h"

#include <filesystem>

namespace parade::testing {

namespace fs = std::filesystem;

void WriteClassFiles(const TemporaryRoot& root, const ClassFiles& files) {
  std::string records;
  for (std::string name : files.names) {
    name.resize(30, ' ');
    records += name;
  }
  root.Write("naam.dat", records);
  fs::remove_all(root.path() / "data");
  fs::create_directories(root.path() / "data");
  for (const auto& [name, bytes] : files.data) root.Write(fs::path("data") / name, bytes);
}

ClassFiles ReadClassFiles(const TemporaryRoot& root) {
  ClassFiles files;
  const std::string names = fs::exists(root.path() / "naam.dat") ? root.Read("naam.dat") : "";
  for (std::size_t at = 0; at < names.size() && files.names.size() < 34; at += 30) {
    std::string record = names.substr(at, 30);
    if (record[0] == ' ' || record[0] == '\0') break;
    while (!record.empty() && (record.back() == ' ' || record.back() == '\0')) record.pop_back();
    files.names.push_back(record);
  }
  for (const auto& entry : fs::directory_iterator(root.path() / "data")) {
    files.data[entry.path().filename().string()] =
        root.Read(fs::path("data") / entry.path().filename());
  }
  return files;
}

}  // namespace parade::testing
