#pragma once

#include <array>
#include <cstdint>

namespace parade {

// The EGA's graphics screen, and every picture: 640x350 pixels of 16 colours.
inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 350;

// A screen or a picture as colour numbers 0..15, row after row.
using ScreenImage = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

inline std::uint8_t PixelAt(const ScreenImage& image, int x, int y) {
  return image[static_cast<std::size_t>(y * kScreenWidth + x)];
}

}  // namespace parade
