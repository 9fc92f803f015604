/*
 * Serves a regular file out of one block of memory. Both ways of opening end in Adopt, which
 * checks the descriptor and gives it to the new object. Read copies bytes out, while Buffered and
 * Take let a caller work on the block itself; both share next_ and end_, which bound the bytes not
 * yet taken, and can be mixed.
 */
#include "shared/machine/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "shared/machine/file_io.h"

namespace parade {

namespace {
// Opening a FIFO must not wait for a writer.
constexpr int kInputFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
}  // namespace

std::unique_ptr<InputFile> InputFile::Open(const std::filesystem::path& path) {
  return Adopt(open(path.c_str(), kInputFlags));
}

std::unique_ptr<InputFile> InputFile::OpenBeneath(const std::filesystem::path& root,
                                                  const std::filesystem::path& relative) {
  return Adopt(parade::OpenBeneath(root, relative, kInputFlags));
}

std::unique_ptr<InputFile> InputFile::Adopt(int descriptor) {
  if (descriptor < 0) return nullptr;
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return nullptr;
  }
  return std::unique_ptr<InputFile>(new InputFile(descriptor));
}

InputFile::InputFile(int descriptor)
    : descriptor_(descriptor), block_(new std::uint8_t[kBlockBytes]) {}

InputFile::~InputFile() {
  close(descriptor_);
}

void InputFile::Rewind() {
  lseek(descriptor_, 0, SEEK_SET);
  // Emptying the block forces a fresh read; otherwise bytes from the old position would come
  // first.
  next_ = end_ = 0;
}

std::size_t InputFile::Read(std::span<std::uint8_t> bytes) {
  std::size_t done = 0;
  // A block that runs out is refilled midway, so a short result means the file ended or could not
  // be read on.
  while (done < bytes.size() && (next_ < end_ || Refill())) {
    const std::size_t count = std::min(bytes.size() - done, end_ - next_);
    std::memcpy(bytes.data() + done, block_.get() + next_, count);
    next_ += count;
    done += count;
  }
  return done;
}

std::span<const std::uint8_t> InputFile::Buffered() {
  // A refill overwrites the block, so an earlier span must not be used after it.
  if (next_ == end_) Refill();
  return {block_.get() + next_, end_ - next_};
}

bool InputFile::Refill() {
  next_ = end_ = 0;
  ssize_t count = 0;
  do {
    count = read(descriptor_, block_.get(), kBlockBytes);
  } while (count < 0 && errno == EINTR);
  // A file that cannot be read on (a folder, a read error) ends there.
  if (count > 0) end_ = static_cast<std::size_t>(count);
  return end_ > 0;
}

}  // namespace parade
