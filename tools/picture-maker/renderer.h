#pragma once

#include <vector>

#include "indexed_image.h"
#include "layout.h"

namespace parade {

// Applies the steps onto a black picture at 4x in each direction, then gives each pixel the
// palette colour most frequent among its samples.
IndexedImage RenderLayout(const std::vector<LayoutStep>& steps);

}  // namespace parade
