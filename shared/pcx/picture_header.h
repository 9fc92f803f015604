#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace parade {

inline constexpr std::size_t kHeaderBytes = 128;

// The fields of the 128-byte PCX header; 16-bit fields are little-endian. A new header has the
// marks of a run-length encoded picture of one bit per pixel in each plane.
struct PictureHeader {
  std::uint8_t maker = 10;  // ZSoft
  std::uint8_t version = 5;
  std::uint8_t encoding = 1;  // run-length
  std::uint8_t bits_per_pixel = 1;
  std::uint16_t xmin = 0;
  std::uint16_t ymin = 0;
  std::uint16_t xmax = 0;
  std::uint16_t ymax = 0;
  std::uint16_t horizontal_resolution = 0;
  std::uint16_t vertical_resolution = 0;
  std::array<std::uint8_t, 48> palette{};  // 16 triples red, green, blue
  std::uint8_t planes = 0;
  std::uint16_t bytes_per_line = 0;
  std::uint16_t palette_info = 1;  // colour
};

PictureHeader ParseHeader(const std::array<std::uint8_t, kHeaderBytes>& bytes);
std::array<std::uint8_t, kHeaderBytes> EncodeHeader(const PictureHeader& header);

}  // namespace parade
