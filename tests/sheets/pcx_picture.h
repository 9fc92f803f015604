#pragma once

#include <array>
#include <cstdint>
#include <filesystem>

namespace parade {

// A decoded 640x350 picture of 16 colours, one palette number per pixel.
struct PcxPicture {
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 350;
  std::array<std::uint8_t, kWidth * kHeight> pixels{};

  int At(int x, int y) const { return pixels[y * kWidth + x]; }
};

// Reads a run-length encoded PCX of 4 bit planes and 640x350; throws std::runtime_error when the
// file is missing or is not such a picture.
PcxPicture ReadPcxPicture(const std::filesystem::path& file);
// Picture n as the build made it, read once.
const PcxPicture& BuiltPicture(int n);

}  // namespace parade
