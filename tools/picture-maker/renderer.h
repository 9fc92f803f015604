#pragma once

#include <vector>

#include "layout.h"
#include "shared/image/indexed_image.h"

namespace parade {

// Applies the steps onto a black picture at 4x in each direction, then gives each pixel the
// palette colour most frequent among its samples.
ScreenImage RenderLayout(const std::vector<LayoutStep>& steps);

}  // namespace parade
