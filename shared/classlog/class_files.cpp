#include "shared/classlog/class_files.h"

#include <system_error>

#include "shared/classlog/whole_files.h"

namespace parade::classlog {

namespace {
std::filesystem::path PupilFile(const std::filesystem::path& root, int pupil, const char* suffix) {
  return root / "data" / (std::to_string(pupil) + suffix);
}

// One kind of pupil file made exactly as `wanted`.
bool WritePupilFiles(const std::filesystem::path& root, const std::map<int, std::string>& now,
                     const std::map<int, std::string>& wanted, const char* suffix, int& changed) {
  for (int pupil = 1; pupil <= kRegisterSize; ++pupil) {
    const auto want = wanted.find(pupil);
    const auto have = now.find(pupil);
    if (want == wanted.end()) {
      if (have == now.end()) continue;
      std::error_code error;
      std::filesystem::remove(PupilFile(root, pupil, suffix), error);
      if (error) return false;
      ++changed;
    } else if (have == now.end() || have->second != want->second) {
      if (!ReplaceWholeFile(PupilFile(root, pupil, suffix), want->second, ".klas")) return false;
      ++changed;
    }
  }
  return true;
}
}  // namespace

ClassFiles ReadClassFiles(const std::filesystem::path& root) {
  ClassFiles files;
  files.names = ReadWholeFile(root / "naam.dat");
  for (int pupil = 1; pupil <= kRegisterSize; ++pupil) {
    if (auto bytes = ReadWholeFile(PupilFile(root, pupil, ".dat"))) files.results[pupil] = *bytes;
    if (auto bytes = ReadWholeFile(PupilFile(root, pupil, ".log"))) files.logs[pupil] = *bytes;
  }
  return files;
}

bool WriteClassFiles(const std::filesystem::path& root, const ClassFiles& files, int& changed) {
  changed = 0;
  const ClassFiles now = ReadClassFiles(root);
  std::error_code error;
  std::filesystem::create_directories(root / "data", error);
  if (error) return false;
  if (!WritePupilFiles(root, now.results, files.results, ".dat", changed) ||
      !WritePupilFiles(root, now.logs, files.logs, ".log", changed)) {
    return false;
  }
  if (files.names != now.names) {
    if (files.names) {
      if (!ReplaceWholeFile(root / "naam.dat", *files.names, ".klas")) return false;
    } else {
      std::filesystem::remove(root / "naam.dat", error);
      if (error) return false;
    }
    ++changed;
  }
  return true;
}

}  // namespace parade::classlog
