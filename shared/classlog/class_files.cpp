/*
 * Reads the class's files into memory and brings the files on disk to a wanted state.
 * WriteClassFiles compares the wanted contents with what ReadClassFiles finds, removes what is not
 * wanted and replaces what differs through a temporary file. It stops at the first failure, and
 * what it changed until then stays changed and counted.
 */
#include "shared/classlog/class_files.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace parade::classlog {

namespace {
// An empty file gives an empty string, which is not the same as nullopt for no file.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes to a new name beside the file and renames it over: a reader finds the old file or
// the new one, never half of it.
bool Replace(const std::filesystem::path& path, const std::string& bytes) {
  // In the same folder, so that the rename stays within one file system.
  const std::filesystem::path temporary = path.string() + ".klas";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the rename: a failed open or write shows here, while the old file is still
    // untouched.
    if (!out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

std::filesystem::path PupilFile(const std::filesystem::path& root, int pupil, const char* suffix) {
  return root / "data" / (std::to_string(pupil) + suffix);
}

// One kind of pupil file made exactly as `wanted`.
bool WritePupilFiles(const std::filesystem::path& root, const std::map<int, std::string>& now,
                     const std::map<int, std::string>& wanted, const char* suffix, int& changed) {
  // With pupils 1, 2 and 3 on disk and only 1 and a changed 2 wanted, 2 is replaced and 3 removed,
  // so changed grows by 2.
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
      if (!Replace(PupilFile(root, pupil, suffix), want->second)) return false;
      ++changed;
    }
  }
  return true;
}
}  // namespace

ClassFiles ReadClassFiles(const std::filesystem::path& root) {
  ClassFiles files;
  files.names = ReadFile(root / "naam.dat");
  for (int pupil = 1; pupil <= kRegisterSize; ++pupil) {
    if (auto bytes = ReadFile(PupilFile(root, pupil, ".dat"))) files.results[pupil] = *bytes;
    if (auto bytes = ReadFile(PupilFile(root, pupil, ".log"))) files.logs[pupil] = *bytes;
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
  // The two also differ when just one of them has a name file at all, which leads to a new file or
  // a removal.
  if (files.names != now.names) {
    if (files.names) {
      if (!Replace(root / "naam.dat", *files.names)) return false;
    } else {
      std::filesystem::remove(root / "naam.dat", error);
      if (error) return false;
    }
    ++changed;
  }
  return true;
}

}  // namespace parade::classlog
