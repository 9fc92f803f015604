/*
 * Reads, replaces and extends files through the system's calls, reporting failure by an empty
 * optional or false. Both ways of writing go through WriteFile and differ in the flag they pass:
 * truncating for the temporary file, appending for the file itself.
 */
#include "shared/classlog/whole_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace parade::classlog {

namespace {
bool WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    // One call may take only part of the bytes, so the loop goes on with what remains; a call
    // interrupted by a signal is tried again.
    const ssize_t count = write(descriptor, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

bool WriteFile(const std::filesystem::path& path, std::string_view bytes, int flags) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0644);
  if (descriptor < 0) return false;
  const bool written = WriteAll(descriptor, bytes);
  // close comes first in the condition so that it also runs after a failed write; its own error
  // counts as failure too.
  return close(descriptor) == 0 && written;
}
}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  std::string bytes;
  char buffer[16384];
  for (;;) {
    const ssize_t count = read(descriptor, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    // What was read before an error is what the file gave, as with a stream.
    if (count <= 0) {
      close(descriptor);
      return bytes;
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

bool ReplaceWholeFile(const std::filesystem::path& path, std::string_view bytes,
                      std::string_view suffix) {
  std::filesystem::path temporary = path;
  temporary += suffix;
  // A failed write returns before the rename, which leaves the old file as it was.
  if (!WriteFile(temporary, bytes, O_TRUNC)) return false;
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

bool AppendToFile(const std::filesystem::path& path, std::string_view bytes) {
  return WriteFile(path, bytes, O_APPEND);
}

}  // namespace parade::classlog
