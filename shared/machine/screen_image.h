#pragma once

#include "shared/image/indexed_image.h"
#include "shared/machine/console.h"

namespace parade {

// What the monitor shows: the shown page in graphics mode, or the text screen drawn with the
// text font (80x25 cells of 8x14) in text mode.
void RenderShownScreen(const Console& console, ScreenImage& image);
// One display page as it is in memory, whatever is shown.
void RenderPage(const Console& console, int page, ScreenImage& image);
void RenderTextScreen(const Console& console, ScreenImage& image);

}  // namespace parade
