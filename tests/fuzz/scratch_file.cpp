/*
 * Makes a uniquely named folder for one file, rewrites that file whole at each Write, and removes
 * the folder with its contents at the end.
 */
#include "tests/fuzz/scratch_file.h"

#include <stdlib.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace parade::fuzz {

ScratchFile::ScratchFile(const char* name) {
  std::string pattern = (std::filesystem::temp_directory_path() / "parade-fuzz-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so the string must be writable.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
  folder_ = pattern;
  path_ = folder_ / name;
  Write({});
}

ScratchFile::~ScratchFile() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void ScratchFile::Write(std::span<const std::uint8_t> bytes) const {
  std::FILE* file = std::fopen(path_.c_str(), "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fclose(file) != 0) {
    throw std::runtime_error("cannot write " + path_.string());
  }
}

}  // namespace parade::fuzz
