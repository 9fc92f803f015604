/*
 * Samples a screenshot where the window puts each flat pixel of a golden screen and counts those
 * that differ. PlaceScreen gives the screen's rectangle within the window, the palette the wanted
 * colour. Only the first difference is put into words; later ones just add to the count.
 */
#include "tests/window/screen_comparison.h"

#include <cstdlib>
#include <sstream>

#include "shared/image/ega_palette.h"
#include "shared/monitor/screen_geometry.h"

namespace parade::testing {

Comparison CompareWithGolden(const Screenshot& shot, const ScreenImage& golden) {
  const PixelRectangle screen = PlaceScreen(shot.width, shot.height).screen;
  Comparison comparison;
  const auto colour = [&](int x, int y) { return golden[y * kScreenWidth + x]; };
  // The outermost pixels are left out, as they lack a neighbour on some side.
  for (int y = 1; y + 1 < kScreenHeight; ++y) {
    for (int x = 1; x + 1 < kScreenWidth; ++x) {
      bool uniform = true;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) uniform &= colour(x + dx, y + dy) == colour(x, y);
      }
      if (!uniform) continue;
      ++comparison.compared;
      // The middle of the scaled pixel: with 640 pixels on 1280 columns, pixel 1 covers columns 2
      // and 3, and 3 * 1280 / 1280 gives 3.
      const int sx = screen.x + (2 * x + 1) * screen.width / (2 * kScreenWidth);
      const int sy = screen.y + (2 * y + 1) * screen.height / (2 * kScreenHeight);
      const unsigned char* got = shot.At(sx, sy);
      const std::uint8_t* want = kDefaultPalette[colour(x, y)];
      bool same = true;
      for (int channel = 0; channel < 3; ++channel)
        same &= std::abs(got[channel] - want[channel]) <= 2;
      if (same) continue;
      if (comparison.different++ == 0) {
        std::ostringstream text;
        text << "screen pixel (" << x << ',' << y << ") shows " << int{got[0]} << ',' << int{got[1]}
             << ',' << int{got[2]} << " for colour " << int{colour(x, y)};
        comparison.first_difference = text.str();
      }
    }
  }
  return comparison;
}

}  // namespace parade::testing
