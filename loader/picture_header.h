#pragma once

#include <array>
#include <cstdint>

namespace parade {

inline constexpr std::size_t kHeaderBytes = 128;

// The fields of the 128-byte PCX header that the loader uses; 16-bit fields are little-endian.
struct PictureHeader {
  std::uint16_t xmin = 0;
  std::uint16_t ymin = 0;
  std::uint16_t xmax = 0;
  std::uint16_t ymax = 0;
  std::uint16_t vertical_resolution = 0;
  std::array<std::uint8_t, 48> palette{};  // 16 triples red, green, blue
  std::uint8_t planes = 0;
  std::uint16_t bytes_per_line = 0;
};

PictureHeader ParseHeader(const std::array<std::uint8_t, kHeaderBytes>& bytes);

}  // namespace parade
