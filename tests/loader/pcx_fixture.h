#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "shared/pcx/picture_header.h"

namespace parade::testing {

// A PCX file as the tests want it: the header, at first that of a full-screen picture of four
// planes with a black palette, and the image data as stored, so that a test can place runs by
// hand.
struct PcxFixture : PictureHeader {
  PcxFixture();

  std::vector<std::uint8_t> data;

  std::vector<std::uint8_t> Bytes() const;
  void Write(const std::filesystem::path& file) const;
};

// Run-length encodes one line; no run crosses the end of the line.
std::vector<std::uint8_t> EncodeLine(std::span<const std::uint8_t> line);

// The plane bytes of the test picture: 640x350, bytes of every value (0xC0 and above need a
// run of one), and every seventh row one value per plane, so that long runs are split at 63.
std::uint8_t PictureByte(int row, int plane, int column);

// One line of the test picture as the decoder should leave it: 80 bytes of each plane.
std::vector<std::uint8_t> TestPictureLine(int row);

// Where the data of a row of the test picture begin, counted from the first line's data.
std::size_t TestPictureLineStart(int row);

// The test picture as a fixture with 80 bytes a plane per line.
PcxFixture TestPicture();

}  // namespace parade::testing
