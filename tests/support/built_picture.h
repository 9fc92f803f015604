#pragma once

#include "shared/image/indexed_image.h"

namespace parade {

// Picture n as the build made it (WDPLB<n>.EXE among the built pictures), read once.
const ScreenImage& BuiltPicture(int n);

}  // namespace parade
