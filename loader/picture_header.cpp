/*
 * Picks the loader's fields out of the raw header by their fixed offsets. Nothing is checked here;
 * the caller judges the values.
 */
#include "loader/picture_header.h"

#include <algorithm>

namespace parade {

namespace {

std::uint16_t Word(const std::array<std::uint8_t, kHeaderBytes>& bytes, std::size_t offset) {
  // The low byte comes first: 0x5E, 0x01 gives 0x015E, which is 350.
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

}  // namespace

PictureHeader ParseHeader(const std::array<std::uint8_t, kHeaderBytes>& bytes) {
  PictureHeader header;
  header.xmin = Word(bytes, 4);
  header.ymin = Word(bytes, 6);
  header.xmax = Word(bytes, 8);
  header.ymax = Word(bytes, 10);
  header.vertical_resolution = Word(bytes, 14);
  std::copy_n(bytes.begin() + 16, header.palette.size(), header.palette.begin());
  header.planes = bytes[65];
  header.bytes_per_line = Word(bytes, 66);
  return header;
}

}  // namespace parade
