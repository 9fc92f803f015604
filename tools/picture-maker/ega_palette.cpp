/*
 * Finds the default EGA colour closest to an RGB colour by trying every palette entry.
 */
#include "ega_palette.h"

namespace parade {

std::uint8_t NearestEgaColour(Rgb colour) {
  std::uint8_t best = 0;
  // Above the largest possible distance, 3 * 255 * 255 = 195075, so the first entry is taken.
  int best_distance = 1 << 30;
  for (std::size_t index = 0; index < kEgaPalette.size(); ++index) {
    const int red = colour.red - kEgaPalette[index].red;
    const int green = colour.green - kEgaPalette[index].green;
    const int blue = colour.blue - kEgaPalette[index].blue;
    const int distance = red * red + green * green + blue * blue;
    if (distance < best_distance) {
      best_distance = distance;
      best = static_cast<std::uint8_t>(index);
    }
  }
  return best;
}

}  // namespace parade
