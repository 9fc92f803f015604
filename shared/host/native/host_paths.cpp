#include <fcntl.h>
#include <linux/openat2.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "shared/host/rename_unless_taken.h"
#include "shared/machine/file_io.h"

// Paths beneath the root through the kernel's own resolution (openat2), and the disk's flush.
namespace parade {

int OpenBeneath(const std::filesystem::path& root, const std::filesystem::path& relative, int flags,
                mode_t mode) {
  const Descriptor root_directory(
      open(root.empty() ? "." : root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (root_directory.get() < 0) return -1;
  open_how how{};
  how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
  how.mode = (flags & O_CREAT) != 0 ? mode : 0;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  const std::string path = relative.empty() ? "." : relative.string();
  for (;;) {
    const long descriptor =
        syscall(SYS_openat2, root_directory.get(), path.c_str(), &how, sizeof how);
    if (descriptor >= 0) return static_cast<int>(descriptor);
    // A rename elsewhere in the root while the path was resolved: try again.
    if (errno != EAGAIN && errno != EINTR) return -1;
  }
}

int FlushToDisk(int descriptor) {
  return fsync(descriptor);
}

int RenameWithoutReplacing(int from_folder, const char* from_name, int to_folder,
                           const char* to_name) {
  if (renameat2(from_folder, from_name, to_folder, to_name, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL) return -1;
  // A file system without RENAME_NOREPLACE.
  return RenameUnlessTaken(from_folder, from_name, to_folder, to_name);
}

}  // namespace parade
