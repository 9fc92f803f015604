#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace parade::testing {

// A PCX file as the tests want it: the header fields the loader reads and the image data as
// stored, so that a test can place runs by hand.
struct PcxFixture {
  std::uint8_t planes = 4;
  std::uint16_t vertical_resolution = 350;
  std::uint16_t bytes_per_line = 80;
  std::uint16_t xmin = 0;
  std::uint16_t ymin = 0;
  std::uint16_t xmax = 639;
  std::uint16_t ymax = 349;
  std::array<std::uint8_t, 48> palette{};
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
