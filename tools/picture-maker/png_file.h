#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "shared/image/indexed_image.h"

namespace parade {

// 8-bit indexed PNG: pixel values are the colour numbers, the palette the default EGA one.
void WriteIndexedPng(const std::filesystem::path& file, const ScreenImage& image);

// 8-bit RGB PNG from rows of red, green, blue bytes.
void WriteRgbPng(const std::filesystem::path& file, int width, int height,
                 const std::vector<std::uint8_t>& rgb);

}  // namespace parade
