#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>

namespace parade {

// The picture file, read as raw bytes, in large blocks so that decoding costs no call per byte.
class PictureFile {
 public:
  explicit PictureFile(const std::filesystem::path& path);
  ~PictureFile();
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;

  bool is_open() const { return file_ != nullptr; }
  // Goes back to the start of the file.
  void Rewind();
  // Reads up to bytes.size() bytes; returns how many came.
  std::size_t Read(std::span<std::uint8_t> bytes);
  // The next byte, or nothing at the end of the file.
  std::optional<std::uint8_t> ReadByte() {
    if (next_ == end_ && !Refill()) return std::nullopt;
    return block_[next_++];
  }

 private:
  bool Refill();

  std::FILE* file_;
  std::array<std::uint8_t, 65536> block_{};
  std::size_t next_ = 0;
  std::size_t end_ = 0;
};

}  // namespace parade
