#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "shared/machine/host_calls.h"

namespace parade {

// Writes every byte to the descriptor, or fails with the number for the host's error.
void WriteAll(int descriptor, std::string_view bytes);

// An open descriptor that closes itself.
class Descriptor {
 public:
  explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
  ~Descriptor();
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return descriptor_; }
  // Hands the descriptor over; this one no longer closes it.
  int release();

 private:
  int descriptor_;
};

// Opens a regular file beneath the root, or fails: a folder, FIFO or device is a path/file
// access error, whatever a link says. A FIFO is never waited on.
int OpenRegularFileBeneath(const std::filesystem::path& root, const std::filesystem::path& relative,
                           int flags, mode_t mode = 0);

// Makes a descriptor of anything but a regular file a path/file access error; closes it then.
void RequireRegularFile(int descriptor);

// The folder of a path inside the root, opened beneath it for *at calls and syncing; a missing
// one is "path not found".
int OpenParentBeneath(const std::filesystem::path& root, const std::filesystem::path& relative);

// Flushes a folder's entries (a created, renamed or removed name) to disk.
void SyncDirectory(int directory);

// Reads the file up to its end or up to limit bytes, whichever comes first.
std::string ReadAtMost(int descriptor, std::size_t limit);

}  // namespace parade
