// Paths beneath the root in the browser's file system. It has no openat2, and no links either:
// nothing in the page makes one (the archive loader writes plain files and folders), so a path
// stays beneath the root when it is relative and climbs no "..", which the DOS path mapping
// already refuses. The root is kept in IndexedDB: a flush writes it there.
#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "shared/host/rename_unless_taken.h"
#include "shared/machine/file_io.h"

namespace parade {

namespace {
// clang-format off
// Writes the root's changes to IndexedDB and waits for the browser to confirm them.
EM_ASYNC_JS(int, PersistRoot, (), {
  return await new Promise(function(resolve) {
    FS.syncfs(false, function(error) {
      resolve(error ? 1 : 0);
      // The page looks at what was written (the class server's events); the program goes on
      // whatever that does.
      try {
        if (Module["parade"] && Module["parade"].flushed) Module["parade"].flushed();
      } catch (failure) {
        console.error(failure);
      }
    });
  });
});
// clang-format on

bool StaysBeneath(const std::filesystem::path& relative) {
  if (relative.is_absolute()) return false;
  for (const auto& component : relative) {
    if (component == "..") return false;
  }
  return true;
}
}  // namespace

int OpenBeneath(const std::filesystem::path& root, const std::filesystem::path& relative, int flags,
                mode_t mode) {
  if (!StaysBeneath(relative)) {
    errno = EXDEV;
    return -1;
  }
  const std::filesystem::path path = (root.empty() ? "." : root) / relative;
  return open(path.c_str(), flags | O_CLOEXEC, mode);
}

int FlushToDisk(int descriptor) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0) return -1;
  if (PersistRoot() != 0) {
    errno = EIO;
    return -1;
  }
  return 0;
}

int RenameWithoutReplacing(int from_folder, const char* from_name, int to_folder,
                           const char* to_name) {
  return RenameUnlessTaken(from_folder, from_name, to_folder, to_name);
}

}  // namespace parade
