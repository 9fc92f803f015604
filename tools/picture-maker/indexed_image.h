#pragma once

#include <cstdint>
#include <vector>

namespace parade {

inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 350;

// A picture as EGA colour numbers, row by row.
struct IndexedImage {
  int width = kPictureWidth;
  int height = kPictureHeight;
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(kPictureWidth * kPictureHeight, 0);
  std::uint8_t At(int x, int y) const { return pixels[y * width + x]; }
};

}  // namespace parade
