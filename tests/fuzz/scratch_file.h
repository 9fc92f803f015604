#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>

namespace parade::fuzz {

// A file in a folder of its own under the temporary directory, empty at first and rewritten for
// every input, so that readers that take a path can be fed from memory. The folder goes when
// the fuzzer ends.
class ScratchFile {
 public:
  explicit ScratchFile(const char* name);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  const std::filesystem::path& path() const { return path_; }
  void Write(std::span<const std::uint8_t> bytes) const;

 private:
  std::filesystem::path folder_;
  std::filesystem::path path_;
};

}  // namespace parade::fuzz
