#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "shared/image/indexed_image.h"

namespace parade {

// A picture of this system as a PCX file: 640x350, 4 bit planes, run-length encoded plane by
// plane, the default EGA palette.
std::vector<std::uint8_t> EncodePcx(const ScreenImage& image);

// Reads a 640x350 PCX of 4 bit planes as the picture loader decodes it. Throws
// std::runtime_error naming the file when it cannot be read or is no such picture.
ScreenImage ReadPcx(const std::filesystem::path& file);

}  // namespace parade
