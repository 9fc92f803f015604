// The page has one process and no children; ending it at once stops the module, as a closed
// tab would (the file layer's fault requests use it).
#include <cstdlib>

#include "shared/machine/host_calls.h"

namespace parade {

void EndThisProcess() {
  std::abort();
}

}  // namespace parade
