#include "tests/loader/pcx_fixture.h"

#include <fstream>

namespace parade::testing {

namespace {

void PutWord(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

std::vector<std::uint8_t> PcxFixture::Bytes() const {
  std::vector<std::uint8_t> bytes(128, 0);
  bytes[0] = 10;
  bytes[1] = 5;
  bytes[2] = 1;
  bytes[3] = 1;
  PutWord(bytes, 4, xmin);
  PutWord(bytes, 6, ymin);
  PutWord(bytes, 8, xmax);
  PutWord(bytes, 10, ymax);
  PutWord(bytes, 12, 640);
  PutWord(bytes, 14, vertical_resolution);
  std::copy(palette.begin(), palette.end(), bytes.begin() + 16);
  bytes[65] = planes;
  PutWord(bytes, 66, bytes_per_line);
  PutWord(bytes, 68, 1);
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
  for (std::size_t position = 0; position < line.size();) {
    const std::uint8_t value = line[position];
    std::size_t count = 1;
    while (count < 63 && position + count < line.size() && line[position + count] == value) {
      ++count;
    }
    if (count > 1 || value >= 0xC0) encoded.push_back(static_cast<std::uint8_t>(0xC0 | count));
    encoded.push_back(value);
    position += count;
  }
  return encoded;
}

std::uint8_t PictureByte(int row, int plane, int column) {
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
