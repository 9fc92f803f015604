/*
 * Converts between a screen image of one colour number per pixel and a PCX file of four bit
 * planes. Writing builds the header and then packs each line plane by plane through EncodeRuns.
 * Reading accepts only that same layout, decodes a line at a time with DecodeLine, and gathers
 * each pixel's four bits back into a colour. The palette is written but not looked at when
 * reading, so the colour numbers are taken as they are.
 */
#include "shared/pcx/pcx_picture.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "shared/image/ega_palette.h"
#include "shared/machine/input_file.h"
#include "shared/pcx/line_decoder.h"
#include "shared/pcx/line_encoder.h"
#include "shared/pcx/picture_header.h"

namespace parade {
namespace {

constexpr int kPlanes = 4;
constexpr int kBytesPerPlane = kScreenWidth / 8;
constexpr std::size_t kLineBytes = kPlanes * kBytesPerPlane;

// One plane of one line: bit 7 of byte 0 is the leftmost pixel.
std::array<std::uint8_t, kBytesPerPlane> PlaneBytes(const ScreenImage& image, int y, int plane) {
  std::array<std::uint8_t, kBytesPerPlane> bytes{};
  for (int x = 0; x < kScreenWidth; ++x) {
    if ((PixelAt(image, x, y) >> plane) & 1)
      bytes[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  }
  return bytes;
}

// The default header supplies the expected maker, encoding and depth. Version, resolution and
// palette are not compared, so pictures that differ only there are accepted.
bool IsScreenPicture(const PictureHeader& header) {
  const PictureHeader run_length;
  return header.maker == run_length.maker && header.encoding == run_length.encoding &&
         header.bits_per_pixel == run_length.bits_per_pixel && header.planes == kPlanes &&
         header.bytes_per_line == kBytesPerPlane && header.xmin == 0 && header.ymin == 0 &&
         header.xmax == kScreenWidth - 1 && header.ymax == kScreenHeight - 1;
}

}  // namespace

std::vector<std::uint8_t> EncodePcx(const ScreenImage& image) {
  PictureHeader header;
  header.xmax = kScreenWidth - 1;
  header.ymax = kScreenHeight - 1;
  header.horizontal_resolution = kScreenWidth;
  header.vertical_resolution = kScreenHeight;  // the loader asks about any other
  for (std::size_t colour = 0; colour < std::size(kDefaultPalette); ++colour) {
    std::copy_n(kDefaultPalette[colour], 3, header.palette.begin() + 3 * colour);
  }
  header.planes = kPlanes;
  header.bytes_per_line = kBytesPerPlane;
  const std::array<std::uint8_t, kHeaderBytes> header_bytes = EncodeHeader(header);
  std::vector<std::uint8_t> out(header_bytes.begin(), header_bytes.end());
  for (int y = 0; y < kScreenHeight; ++y) {
    // Each plane is packed by itself, so no run crosses from one plane or line into the next.
    for (int plane = 0; plane < kPlanes; ++plane) EncodeRuns(PlaneBytes(image, y, plane), out);
  }
  return out;
}

ScreenImage ReadPcx(const std::filesystem::path& file) {
  const std::unique_ptr<InputFile> in = InputFile::Open(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot open picture");
  std::array<std::uint8_t, kHeaderBytes> header_bytes{};
  // A file shorter than the header is refused before its fields are looked at.
  if (in->Read(header_bytes) < kHeaderBytes || !IsScreenPicture(ParseHeader(header_bytes))) {
    throw std::runtime_error(file.string() + ": not a 640x350 PCX picture of 4 bit planes");
  }
  // The second half takes runs that pass the line's end, and gives DecodeLine the 64 spare bytes
  // its wide stores need.
  LineBuffer line{kLineBytes, 2 * kLineBytes, std::vector<std::uint8_t>(2 * kLineBytes, 0)};
  // Kept outside the loop because a run may go on into the next line: DecodeLine leaves the
  // surplus here and starts the next line with it.
  RunCarry carry;
  ScreenImage image;
  for (int y = 0; y < kScreenHeight; ++y) {
    if (!DecodeLine(*in, line, carry))
      throw std::runtime_error(file.string() + ": picture ends early");
    for (int x = 0; x < kScreenWidth; ++x) {
      int colour = 0;
      for (int plane = 0; plane < kPlanes; ++plane) {
        // The planes lie one after another in the line, 80 bytes each. For x = 10, plane 2, this
        // tests bit 0x20 of byte 161, which adds 4 to the colour.
        if (line.bytes[plane * kBytesPerPlane + x / 8] & (0x80 >> (x % 8))) colour |= 1 << plane;
      }
      image[static_cast<std::size_t>(y * kScreenWidth + x)] = static_cast<std::uint8_t>(colour);
    }
  }
  return image;
}

}  // namespace parade
