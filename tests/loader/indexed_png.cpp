/*
 * Reads a palette PNG through libpng into one byte per pixel, and gives empty pixels for a file
 * that does not open, fails to decode or has no palette.
 */
#include "tests/loader/indexed_png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace parade::testing {

IndexedPixels ReadIndexedPng(const std::filesystem::path& file) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"),
                                                           &std::fclose);
  if (!in) return {};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  IndexedPixels pixels;
  // libpng reports an error by jumping back here with a nonzero value, which skips the block and
  // goes on to the clean-up.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, in.get());
    // Packing spreads pixels of fewer than 8 bits to a byte each; the values stay indices.
    png_read_png(png, info, PNG_TRANSFORM_PACKING, nullptr);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE) {
      pixels.width = static_cast<int>(png_get_image_width(png, info));
      pixels.height = static_cast<int>(png_get_image_height(png, info));
      png_bytepp rows = png_get_rows(png, info);
      for (int y = 0; y < pixels.height; ++y) {
        pixels.values.insert(pixels.values.end(), rows[y], rows[y] + pixels.width);
      }
    }
  }
  // This frees the rows as well, so the pixels must have been copied by now.
  png_destroy_read_struct(&png, &info, nullptr);
  return pixels;
}

}  // namespace parade::testing
