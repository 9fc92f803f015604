/*
 * Turns a screen picture into PCX bytes and back. Writing puts a fixed 128-byte header first, then
 * splits every line into four bit planes and run-length encodes each plane on its own. Reading
 * accepts only a header with that same geometry, expands a line's four planes into one buffer and
 * gathers each pixel's colour number from them. The palette is written but not read back, so the
 * colour numbers alone carry the picture.
 */
#include "pcx_file.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "shared/image/ega_palette.h"

namespace parade {
namespace {

constexpr int kHeaderSize = 128;
constexpr int kPlanes = 4;
constexpr int kBytesPerLine = kScreenWidth / 8;
// The top two bits of a count byte mark it as one, which leaves six bits for the length.
constexpr int kLongestRun = 63;

// Low byte first: 639 is 0x27F and goes out as 7F 02. GetWord undoes this.
void PutWord(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

int GetWord(const std::vector<std::uint8_t>& data, int offset) {
  return data[offset] | (data[offset + 1] << 8);
}

std::vector<std::uint8_t> Header() {
  std::vector<std::uint8_t> header{10, 5, 1, 1};  // maker, version 5, encoded, 1 bit per pixel
  PutWord(header, 0);
  PutWord(header, 0);
  PutWord(header, kScreenWidth - 1);
  PutWord(header, kScreenHeight - 1);
  PutWord(header, kScreenWidth);  // resolution: the loader insists on 350 vertically
  PutWord(header, kScreenHeight);
  for (const std::uint8_t* colour : kDefaultPalette)
    header.insert(header.end(), colour, colour + 3);
  // The palette ends at offset 64, so this filler byte puts the plane count at 65 and the line
  // size at 66, where ReadPcx looks for them.
  header.push_back(0);
  header.push_back(kPlanes);
  PutWord(header, kBytesPerLine);
  PutWord(header, 1);  // palette info: colour
  header.resize(kHeaderSize, 0);
  return header;
}

// One plane of one line: bit 7 of byte 0 is the leftmost pixel.
std::vector<std::uint8_t> PlaneBytes(const ScreenImage& image, int y, int plane) {
  std::vector<std::uint8_t> bytes(kBytesPerLine, 0);
  for (int x = 0; x < kScreenWidth; ++x) {
    // Colour 5 is binary 0101, so it sets its bit in planes 0 and 2. At x = 10 that bit is 0x20 of
    // byte 1.
    if ((PixelAt(image, x, y) >> plane) & 1)
      bytes[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  }
  return bytes;
}

// Runs never leave the plane, so they never cross a line either.
void EncodeRuns(const std::vector<std::uint8_t>& bytes, std::vector<std::uint8_t>& out) {
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = start + 1;
    while (end < bytes.size() && bytes[end] == bytes[start] && end - start < kLongestRun) ++end;
    const std::size_t length = end - start;
    // A lone byte of 0xC0 or more would read back as a count, so it gets a count of one: C5
    // becomes C1 C5. Smaller lone bytes go out bare.
    if (length > 1 || bytes[start] >= 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | length));
    out.push_back(bytes[start]);
    start = end;
  }
}

}  // namespace

std::vector<std::uint8_t> EncodePcx(const ScreenImage& image) {
  std::vector<std::uint8_t> out = Header();
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int plane = 0; plane < kPlanes; ++plane) EncodeRuns(PlaneBytes(image, y, plane), out);
  }
  return out;
}

ScreenImage ReadPcx(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot open picture");
  const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in), {}};
  // The size test must come first, as the tests after it index into the header.
  if (data.size() < kHeaderSize || data[0] != 10 || data[2] != 1 || data[3] != 1 ||
      data[65] != kPlanes || GetWord(data, 66) != kBytesPerLine || GetWord(data, 4) != 0 ||
      GetWord(data, 6) != 0 || GetWord(data, 8) != kScreenWidth - 1 ||
      GetWord(data, 10) != kScreenHeight - 1) {
    throw std::runtime_error(file.string() + ": not a 640x350 PCX picture of 4 bit planes");
  }
  ScreenImage image;
  std::size_t offset = kHeaderSize;
  std::vector<std::uint8_t> line;
  for (int y = 0; y < kScreenHeight; ++y) {
    line.clear();
    while (line.size() < kPlanes * kBytesPerLine) {
      if (offset >= data.size()) throw std::runtime_error(file.string() + ": picture ends early");
      std::size_t count = 1;
      std::uint8_t value = data[offset++];
      // A count byte and its value: C3 00 gives three zero bytes.
      if (value >= 0xC0) {
        if (offset >= data.size()) throw std::runtime_error(file.string() + ": picture ends early");
        count = value & 0x3F;
        value = data[offset++];
      }
      line.insert(line.end(), count, value);
    }
    for (int x = 0; x < kScreenWidth; ++x) {
      int colour = 0;
      for (int plane = 0; plane < kPlanes; ++plane) {
        // The planes lie one after another in the buffer, 80 bytes each, so plane 2 starts at byte
        // 160.
        if (line[plane * kBytesPerLine + x / 8] & (0x80 >> (x % 8))) colour |= 1 << plane;
      }
      image[static_cast<std::size_t>(y * kScreenWidth + x)] = static_cast<std::uint8_t>(colour);
    }
  }
  return image;
}

}  // namespace parade
