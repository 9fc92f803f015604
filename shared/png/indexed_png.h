#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "shared/image/indexed_image.h"

namespace parade {

// A PNG that cannot be written or read as a screen, in words for the user.
struct PngError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes a 640x350 8-bit indexed PNG: pixel values are the colour numbers, the palette is the
// default EGA palette.
void WriteIndexedPng(const std::filesystem::path& file, const ScreenImage& image);

// Reads such a PNG back as colour numbers. A file of another size or kind is a PngError.
ScreenImage ReadIndexedPng(const std::filesystem::path& file);

// Writes an 8-bit RGB PNG from rows of red, green, blue bytes, for what is not a screen.
void WriteRgbPng(const std::filesystem::path& file, int width, int height,
                 const std::vector<std::uint8_t>& rgb);

}  // namespace parade
