/*
 * Moves the PCX header between its 128 bytes and a struct, field by field at fixed offsets.
 * Parsing checks nothing, so the caller judges the values. The two functions must keep the same
 * offsets, or written headers would not read back.
 */
#include "shared/pcx/picture_header.h"

#include <algorithm>

namespace parade {

namespace {

using HeaderBytes = std::array<std::uint8_t, kHeaderBytes>;

std::uint16_t Word(const HeaderBytes& bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// The low byte comes first whatever the processor's own order: 639 is 0x027F and is stored as 0x7F
// 0x02.
void PutWord(HeaderBytes& bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

PictureHeader ParseHeader(const HeaderBytes& bytes) {
  PictureHeader header;
  header.maker = bytes[0];
  header.version = bytes[1];
  header.encoding = bytes[2];
  header.bits_per_pixel = bytes[3];
  header.xmin = Word(bytes, 4);
  header.ymin = Word(bytes, 6);
  header.xmax = Word(bytes, 8);
  header.ymax = Word(bytes, 10);
  header.horizontal_resolution = Word(bytes, 12);
  header.vertical_resolution = Word(bytes, 14);
  std::copy_n(bytes.begin() + 16, header.palette.size(), header.palette.begin());
  // The palette ends at byte 63; byte 64 belongs to no field and is passed over.
  header.planes = bytes[65];
  header.bytes_per_line = Word(bytes, 66);
  header.palette_info = Word(bytes, 68);
  return header;
}

HeaderBytes EncodeHeader(const PictureHeader& header) {
  // Zero-filled, so byte 64 and those from 70 on, which no field covers, are written as 0.
  HeaderBytes bytes{};
  bytes[0] = header.maker;
  bytes[1] = header.version;
  bytes[2] = header.encoding;
  bytes[3] = header.bits_per_pixel;
  PutWord(bytes, 4, header.xmin);
  PutWord(bytes, 6, header.ymin);
  PutWord(bytes, 8, header.xmax);
  PutWord(bytes, 10, header.ymax);
  PutWord(bytes, 12, header.horizontal_resolution);
  PutWord(bytes, 14, header.vertical_resolution);
  std::copy(header.palette.begin(), header.palette.end(), bytes.begin() + 16);
  bytes[65] = header.planes;
  PutWord(bytes, 66, header.bytes_per_line);
  PutWord(bytes, 68, header.palette_info);
  return bytes;
}

}  // namespace parade
