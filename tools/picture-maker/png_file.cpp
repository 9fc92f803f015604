/*
 * Writes 8-bit PNG files through libpng, either as colour numbers with the default palette or as
 * RGB bytes. Both public functions only choose the colour type and row size, and one shared writer
 * does the rest. Failures come out as std::runtime_error naming the file.
 */
#include "png_file.h"

#include <png.h>

#include <cstdio>
#include <stdexcept>

#include "shared/image/ega_palette.h"

namespace parade {
namespace {

// Writes rows of bytes; the palette is used for indexed images only.
void WritePng(const std::filesystem::path& file, int width, int height, int colour_type,
              const std::uint8_t* rows, std::size_t row_bytes) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) throw std::runtime_error(file.string() + ": cannot write");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // With no handlers of our own, libpng reports an error by jumping back here, where setjmp then
  // returns nonzero. The one branch thus cleans up after a failed creation and after any later
  // libpng error, so this must precede the calls below.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    throw std::runtime_error(file.string() + ": cannot encode PNG");
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (colour_type == PNG_COLOR_TYPE_PALETTE) {
    png_color palette[16];
    for (std::size_t index = 0; index < std::size(kDefaultPalette); ++index) {
      palette[index] = {kDefaultPalette[index][0], kDefaultPalette[index][1],
                        kDefaultPalette[index][2]};
    }
    png_set_PLTE(png, info, palette, 16);
  }
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, rows + static_cast<std::size_t>(y) * row_bytes);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing writes out what is still buffered, so a full disk may show up only here.
  if (std::fclose(out) != 0) throw std::runtime_error(file.string() + ": cannot write");
}

}  // namespace

void WriteIndexedPng(const std::filesystem::path& file, const ScreenImage& image) {
  WritePng(file, kScreenWidth, kScreenHeight, PNG_COLOR_TYPE_PALETTE, image.data(),
           static_cast<std::size_t>(kScreenWidth));
}

void WriteRgbPng(const std::filesystem::path& file, int width, int height,
                 const std::vector<std::uint8_t>& rgb) {
  // Three bytes a pixel with no padding, so rgb must hold width * height * 3 bytes.
  WritePng(file, width, height, PNG_COLOR_TYPE_RGB, rgb.data(),
           static_cast<std::size_t>(width) * 3);
}

}  // namespace parade
