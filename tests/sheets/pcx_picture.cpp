/*
 * Unpacks 640x350 PCX files of four bit planes into one palette number per pixel. ReadPcxPicture
 * loads the whole file, checks the header, then decodes line by line and joins the planes;
 * BuiltPicture calls it on the first request for a number and answers later ones from a map.
 */
#include "pcx_picture.h"

#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace parade {
namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr int kPlanes = 4;
constexpr int kBytesPerLine = PcxPicture::kWidth / 8;

// Low byte first: 0x7F, 0x02 gives 639.
int Word(const std::vector<std::uint8_t>& data, std::size_t offset) {
  return data[offset] | (data[offset + 1] << 8);
}

}  // namespace

PcxPicture ReadPcxPicture(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot open");
  const std::vector<std::uint8_t> data{std::istreambuf_iterator<char>(in), {}};
  // The size is tested first, so the reads behind it stay inside the header. Corners are
  // inclusive: 0 to 639 is 640 wide.
  if (data.size() < kHeaderSize || data[0] != 10 || data[2] != 1 || data[3] != 1 ||
      data[65] != kPlanes || Word(data, 66) != kBytesPerLine ||
      Word(data, 8) - Word(data, 4) + 1 != PcxPicture::kWidth ||
      Word(data, 10) - Word(data, 6) + 1 != PcxPicture::kHeight) {
    throw std::runtime_error(file.string() + ": not a 640x350 PCX of 4 bit planes");
  }
  PcxPicture picture;
  std::size_t offset = kHeaderSize;
  std::vector<std::uint8_t> line;
  for (int y = 0; y < PcxPicture::kHeight; ++y) {
    // A run may go on into the next plane of the same line, so decode the whole line first.
    line.clear();
    while (line.size() < kPlanes * kBytesPerLine) {
      if (offset >= data.size())
        throw std::runtime_error(file.string() + ": picture data ends early");
      std::uint8_t value = data[offset++];
      std::size_t count = 1;
      // The low six bits are the count: 0xC3, 0x55 gives three bytes 0x55. A plain byte of 0xC0 or
      // more needs a run of one.
      if (value >= 0xC0) {
        if (offset >= data.size()) throw std::runtime_error(file.string() + ": run without value");
        count = value & 0x3F;
        value = data[offset++];
      }
      line.insert(line.end(), count, value);
    }
    for (int x = 0; x < PcxPicture::kWidth; ++x) {
      int colour = 0;
      for (int plane = 0; plane < kPlanes; ++plane) {
        // Pixel 10 is bit 5 of byte 1 in each plane; set in planes 0 and 2 it gives colour 1 + 4 =
        // 5.
        const std::uint8_t byte = line[plane * kBytesPerLine + x / 8];
        if ((byte >> (7 - x % 8)) & 1) colour |= 1 << plane;
      }
      picture.pixels[y * PcxPicture::kWidth + x] = static_cast<std::uint8_t>(colour);
    }
  }
  return picture;
}

const PcxPicture& BuiltPicture(int n) {
  static std::map<int, PcxPicture> pictures;
  auto found = pictures.find(n);
  if (found == pictures.end()) {
    const std::filesystem::path file =
        std::filesystem::path(PARADE_PICTURES_DIR) / ("WDPLB" + std::to_string(n) + ".EXE");
    // Map entries stay in place as others are added, so references handed out earlier remain
    // valid.
    found = pictures.emplace(n, ReadPcxPicture(file)).first;
  }
  return found->second;
}

}  // namespace parade
