#pragma once

#include <array>
#include <cstdint>

namespace parade {

struct Rgb {
  std::uint8_t red, green, blue;
};

// The 16 colours of the default EGA palette, by colour number.
inline constexpr std::array<Rgb, 16> kEgaPalette{{{0x00, 0x00, 0x00},
                                                  {0x00, 0x00, 0xAA},
                                                  {0x00, 0xAA, 0x00},
                                                  {0x00, 0xAA, 0xAA},
                                                  {0xAA, 0x00, 0x00},
                                                  {0xAA, 0x00, 0xAA},
                                                  {0xAA, 0x55, 0x00},
                                                  {0xAA, 0xAA, 0xAA},
                                                  {0x55, 0x55, 0x55},
                                                  {0x55, 0x55, 0xFF},
                                                  {0x55, 0xFF, 0x55},
                                                  {0x55, 0xFF, 0xFF},
                                                  {0xFF, 0x55, 0x55},
                                                  {0xFF, 0x55, 0xFF},
                                                  {0xFF, 0xFF, 0x55},
                                                  {0xFF, 0xFF, 0xFF}}};

// The palette colour nearest to the given one (squared distance, ties to the lower number).
std::uint8_t NearestEgaColour(Rgb colour);

}  // namespace parade
