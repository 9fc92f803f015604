#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "shared/machine/default_palette.h"

namespace parade {

struct Rgb {
  std::uint8_t red, green, blue;
};

// The 16 colours of the default EGA palette, by colour number.
inline constexpr std::array<Rgb, 16> kEgaPalette = [] {
  std::array<Rgb, 16> palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = {kDefaultPalette[i][0], kDefaultPalette[i][1], kDefaultPalette[i][2]};
  }
  return palette;
}();

// The palette colour nearest to the given one (squared distance, ties to the lower number).
std::uint8_t NearestEgaColour(Rgb colour);

}  // namespace parade
