#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "shared/image/indexed_image.h"

namespace parade {

// PCX of 4 bit planes, 640x350, run-length encoded line by line, default EGA palette.
std::vector<std::uint8_t> EncodePcx(const ScreenImage& image);

// Reads back a picture written in that form. Throws std::runtime_error naming the file.
ScreenImage ReadPcx(const std::filesystem::path& file);

}  // namespace parade
