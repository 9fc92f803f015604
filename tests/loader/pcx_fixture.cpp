/*
 * Builds PCX files for the loader tests from a picture that is computed, not stored. PictureByte
 * defines every byte, so a test can work out what should appear on the screen without decoding the
 * file. TestPicture encodes the lines one by one behind a header for 640 by 350 pixels in four
 * planes.
 */
#include "tests/loader/pcx_fixture.h"

#include <fstream>

#include "shared/pcx/line_encoder.h"

namespace parade::testing {

PcxFixture::PcxFixture() {
  // The bounds are inclusive, so 639 means 640 pixels, which is 80 bytes of 8 pixels per plane.
  xmax = 639;
  ymax = 349;
  horizontal_resolution = 640;
  vertical_resolution = 350;
  planes = 4;
  bytes_per_line = 80;
}

std::vector<std::uint8_t> PcxFixture::Bytes() const {
  const std::array<std::uint8_t, kHeaderBytes> header_bytes = EncodeHeader(*this);
  std::vector<std::uint8_t> bytes(header_bytes.begin(), header_bytes.end());
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

void PcxFixture::Write(const std::filesystem::path& file) const {
  const std::vector<std::uint8_t> bytes = Bytes();
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> EncodeLine(std::span<const std::uint8_t> line) {
  std::vector<std::uint8_t> encoded;
  EncodeRuns(line, encoded);
  return encoded;
}

std::uint8_t PictureByte(int row, int plane, int column) {
  // Every seventh row ignores the column, which gives runs of 80 equal bytes per plane; row 0
  // holds 53, 106, 159 and 212.
  if (row % 7 == 0) return static_cast<std::uint8_t>(0x35 * (plane + 1) + row);
  return static_cast<std::uint8_t>(row * 31 + plane * 77 + column * 13 + row * column);
}

std::vector<std::uint8_t> TestPictureLine(int row) {
  std::vector<std::uint8_t> line(4 * 80);
  for (int plane = 0; plane < 4; ++plane) {
    for (int column = 0; column < 80; ++column) {
      line[static_cast<std::size_t>(80 * plane + column)] = PictureByte(row, plane, column);
    }
  }
  return line;
}

// Counts from the start of the data, after the header. It holds because each line is encoded by
// itself, so no run crosses into the next.
std::size_t TestPictureLineStart(int row) {
  std::size_t start = 0;
  for (int before = 0; before < row; ++before) start += EncodeLine(TestPictureLine(before)).size();
  return start;
}

PcxFixture TestPicture() {
  PcxFixture picture;
  for (int row = 0; row < 350; ++row) {
    const std::vector<std::uint8_t> encoded = EncodeLine(TestPictureLine(row));
    picture.data.insert(picture.data.end(), encoded.begin(), encoded.end());
  }
  return picture;
}

}  // namespace parade::testing
