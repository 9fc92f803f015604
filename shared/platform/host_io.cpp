/*
 * Calls write until the view is empty, since one call may take only part of the bytes or be
 * interrupted by a signal.
 */
#include "shared/platform/host_io.h"

#include <unistd.h>

#include <cerrno>

#include "shared/platform/failure.h"

namespace parade {

void WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(descriptor, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      FailFromErrno();
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

}  // namespace parade
