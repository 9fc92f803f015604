/*
 * Converts between a ScreenImage in memory and a PNG file through libpng, one byte per pixel in
 * both. The public functions own the file handle and the message buffer, and the row functions do
 * the libpng work and report failure as false. A libpng error travels from RecordError by longjmp
 * to the setjmp in the row function, which frees the libpng structures. Only then is PngError
 * thrown, from a frame that was not jumped over.
 */
#include "tools/parade-play/indexed_png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace parade {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

FileHandle OpenFile(const std::filesystem::path& file, const char* mode) {
  FileHandle handle(std::fopen(file.c_str(), mode));
  if (!handle) throw PngError("cannot open " + file.string());
  return handle;
}

// Starts empty, so a failure that libpng never reported adds no words to the exception. Text past
// 199 characters is cut off.
struct PngMessage {
  char text[200] = "";
};

// libpng leaves through longjmp on an error; the message is kept for the exception thrown
// once we are back in frames of our own.
[[noreturn]] void RecordError(png_structp png, png_const_charp message) {
  auto* record = static_cast<PngMessage*>(png_get_error_ptr(png));
  std::snprintf(record->text, sizeof record->text, "%s", message);
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// No object with a destructor lives in the frames below, which a libpng error jumps over.
bool WriteRows(std::FILE* file, const ScreenImage& image, PngMessage& message) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, RecordError, IgnoreWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // The null test comes first, so the jump target is set only once both structures exist. A later
  // libpng error returns here with a nonzero value and takes the same cleanup path.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int colour = 0; colour < 16; ++colour) {
    palette[colour] = {kDefaultPalette[colour][0], kDefaultPalette[colour][1],
                       kDefaultPalette[colour][2]};
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < kScreenHeight; ++y) {
    // Rows lie one after another without padding: row 2 starts at byte 2 * 640 = 1280.
    png_write_row(png, &image[static_cast<std::size_t>(y * kScreenWidth)]);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool ReadRows(std::FILE* file, ScreenImage& image, PngMessage& message) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, RecordError, IgnoreWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  // These checks must come before the row loop. They fix a row at 640 bytes and the height at 350
  // rows, which is what the image has room for.
  if (png_get_image_width(png, info) != kScreenWidth ||
      png_get_image_height(png, info) != kScreenHeight ||
      png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_bit_depth(png, info) != 8 ||
      png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
    std::snprintf(message.text, sizeof message.text, "not a 640x350 8-bit indexed PNG");
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  for (int y = 0; y < kScreenHeight; ++y) {
    png_read_row(png, &image[static_cast<std::size_t>(y * kScreenWidth)], nullptr);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

void WriteIndexedPng(const std::filesystem::path& file, const ScreenImage& image) {
  FileHandle handle = OpenFile(file, "wb");
  PngMessage message;
  const bool written = WriteRows(handle.get(), image, message);
  // The handle is released so that the result of fclose can be tested, as the last buffered bytes
  // may fail only there. The close stands first in the condition, so it also happens after a
  // failed write.
  if (std::fclose(handle.release()) != 0 || !written) {
    throw PngError("cannot write " + file.string() + (written ? "" : ": ") + message.text);
  }
}

ScreenImage ReadIndexedPng(const std::filesystem::path& file) {
  FileHandle handle = OpenFile(file, "rb");
  PngMessage message;
  ScreenImage image{};
  if (!ReadRows(handle.get(), image, message)) {
    throw PngError("cannot read " + file.string() + ": " + message.text);
  }
  return image;
}

}  // namespace parade
