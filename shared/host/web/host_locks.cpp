#include "shared/machine/host_calls.h"

// The page is one session in one browser and its root is its own: nothing else could hold a
// lock on it, so every lock is granted at once.
namespace parade {

int LockRange(int, off_t, off_t, RangeLock, std::chrono::milliseconds) {
  return 0;
}

}  // namespace parade
