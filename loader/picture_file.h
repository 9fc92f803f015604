#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>

namespace parade {

// The picture file, read as raw bytes, in large blocks so that decoding costs no call per byte.
class PictureFile {
 public:
  explicit PictureFile(const std::filesystem::path& path);
  // Takes over the descriptor (-1: no file). Only a regular file is read: a FIFO or a device
  // counts as no file, so that nothing can hold the loader.
  explicit PictureFile(int descriptor);
  ~PictureFile();
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;

  bool is_open() const { return file_ != nullptr; }
  // Goes back to the start of the file.
  void Rewind();
  // Reads up to bytes.size() bytes; returns how many came.
  std::size_t Read(std::span<std::uint8_t> bytes);
  // The bytes read ahead and not yet taken, read on when there are none; empty at the end of
  // the file. Decoding works on them directly and says how many it took.
  std::span<const std::uint8_t> Buffered();
  void Take(std::size_t count) { next_ += count; }

 private:
  bool Refill();

  std::FILE* file_;
  static constexpr std::size_t kBlockBytes = 65536;
  std::unique_ptr<std::uint8_t[]> block_;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
};

}  // namespace parade
