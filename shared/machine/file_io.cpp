/*
 * Wraps the host's descriptor calls so that an error leaves as a thrown failure number instead of
 * a return value. The open helpers go through OpenBeneath and hand back a raw descriptor, which
 * the caller then owns; Descriptor can hold it so that it is closed during unwinding too.
 */
#include "shared/machine/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "shared/machine/failure.h"

namespace parade {

void WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(descriptor, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      FailFromErrno();
    }
    // One write may take only part: if 4 of 10 bytes went out, the next turn offers the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

Descriptor::~Descriptor() {
  if (descriptor_ >= 0) close(descriptor_);
}

int Descriptor::release() {
  const int descriptor = descriptor_;
  // A negative value makes the destructor skip the close.
  descriptor_ = -1;
  return descriptor;
}

void RequireRegularFile(int descriptor) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    // Fail throws and the caller holds a bare number, so the descriptor has to be closed first.
    close(descriptor);
    Fail(failure::kPathFileAccessError);
  }
}

int OpenRegularFileBeneath(const std::filesystem::path& root, const std::filesystem::path& relative,
                           int flags, mode_t mode) {
  // O_NONBLOCK keeps a FIFO from holding the open; on a regular file it does nothing.
  const int descriptor = OpenBeneath(root, relative, flags | O_NONBLOCK | O_NOCTTY, mode);
  if (descriptor < 0) FailFromErrno();
  RequireRegularFile(descriptor);
  return descriptor;
}

int OpenParentBeneath(const std::filesystem::path& root, const std::filesystem::path& relative) {
  const int directory = OpenBeneath(root, relative.parent_path(), O_RDONLY | O_DIRECTORY);
  if (directory < 0 && errno == ENOENT) Fail(failure::kPathNotFound);
  if (directory < 0) FailFromErrno();
  return directory;
}

void SyncDirectory(int directory) {
  if (FlushToDisk(directory) != 0) FailFromErrno();
}

std::string ReadAtMost(int descriptor, std::size_t limit) {
  std::string contents;
  std::array<char, 4096> buffer{};
  // With a limit of 5000 the first read asks for 4096 bytes and, if all come, the second for 904.
  while (contents.size() < limit) {
    const ssize_t count =
        read(descriptor, buffer.data(), std::min(buffer.size(), limit - contents.size()));
    if (count < 0) {
      if (errno == EINTR) continue;
      FailFromErrno();
    }
    if (count == 0) break;
    contents.append(buffer.data(), static_cast<std::size_t>(count));
  }
  return contents;
}

}  // namespace parade
