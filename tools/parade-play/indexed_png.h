#pragma once

#include <filesystem>
#include <stdexcept>

#include "shared/machine/screen_image.h"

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

}  // namespace parade
