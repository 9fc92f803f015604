#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace parade {

// A file read from start to end in large blocks, so that a reader that decodes it byte by
// byte pays no call per byte.
class InputFile {
 public:
  // The file, or nullptr when it cannot be opened for reading.
  static std::unique_ptr<InputFile> Open(const std::filesystem::path& path);
  // The file at a path inside the root, opened beneath it: no link takes it outside.
  static std::unique_ptr<InputFile> OpenBeneath(const std::filesystem::path& root,
                                                const std::filesystem::path& relative);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Goes back to the start of the file.
  void Rewind();
  // Reads up to bytes.size() bytes; returns how many came.
  std::size_t Read(std::span<std::uint8_t> bytes);
  // The bytes read ahead and not yet taken, read on when there are none; empty at the end of
  // the file. A reader works on them directly and says how many it took.
  std::span<const std::uint8_t> Buffered();
  void Take(std::size_t count) { next_ += count; }

 private:
  // Takes over an open descriptor (-1: none). Only a regular file is read: a FIFO or a device
  // counts as no file, so that nothing can hold the reader.
  static std::unique_ptr<InputFile> Adopt(int descriptor);
  explicit InputFile(int descriptor);
  bool Refill();

  int descriptor_;
  // Each page of the block costs a fault when a fresh process first reads into it: past a
  // few pages, the faults cost more than the reads a larger block would save.
  static constexpr std::size_t kBlockBytes = 16384;
  std::unique_ptr<std::uint8_t[]> block_;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
};

}  // namespace parade
