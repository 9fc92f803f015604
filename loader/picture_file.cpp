/*
 * Reads a regular file through one block of its own, from which both Read and Buffered are served.
 * Reading a 128-byte header thus leaves the rest of the block for Buffered. Callers check
 * is_open() first, since the reading methods use file_ unchecked.
 */
#include "loader/picture_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace parade {

// O_NONBLOCK keeps open() from waiting for a writer when the path is a FIFO; the other constructor
// then refuses it.
PictureFile::PictureFile(const std::filesystem::path& path)
    : PictureFile(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}

PictureFile::PictureFile(int descriptor) : file_(nullptr), block_(new std::uint8_t[kBlockBytes]) {
  if (descriptor < 0) return;
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return;
  }
  // From here fclose closes the descriptor too; only when fdopen fails must it be closed by hand.
  file_ = fdopen(descriptor, "rb");
  if (file_ == nullptr) {
    close(descriptor);
    return;
  }
  // Our own blocks are the only buffer.
  std::setvbuf(file_, nullptr, _IONBF, 0);
}

PictureFile::~PictureFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void PictureFile::Rewind() {
  std::rewind(file_);
  // Drops the bytes read ahead, which belong to the old position.
  next_ = end_ = 0;
}

std::size_t PictureFile::Read(std::span<std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size() && (next_ < end_ || Refill())) {
    const std::size_t count = std::min(bytes.size() - done, end_ - next_);
    std::memcpy(bytes.data() + done, block_.get() + next_, count);
    next_ += count;
    done += count;
  }
  return done;
}

std::span<const std::uint8_t> PictureFile::Buffered() {
  if (next_ == end_) Refill();
  return {block_.get() + next_, end_ - next_};
}

// Overwrites the block, so it may run only when all bytes are taken, and it ends the use of spans
// from Buffered.
bool PictureFile::Refill() {
  next_ = 0;
  end_ = std::fread(block_.get(), 1, kBlockBytes, file_);
  return end_ > 0;
}

}  // namespace parade
