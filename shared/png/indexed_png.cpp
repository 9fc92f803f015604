/*
 * Writes and reads PNG pictures through libpng and turns its errors into PngError. The public
 * functions own the file handle and a PngMessage, while WriteRows and ReadRows do the libpng work
 * and report by a bool. On a libpng error RecordError fills the message and jumps back to the
 * setjmp there; the function frees its structs and returns false, and only then is the exception
 * thrown.
 */
#include "shared/png/indexed_png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include "shared/image/ega_palette.h"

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

// Replaces libpng's default handler, which would print warnings on standard error.
void IgnoreWarning(png_structp, png_const_charp) {}

// Rows of 8-bit samples: colour numbers in the EGA's default palette, or red, green, blue.
struct Rows {
  int width;
  int height;
  int colour_type;
  const std::uint8_t* bytes;
  // Distance from one row to the next: the width for colour numbers, three times the width for
  // RGB.
  std::size_t row_bytes;
};

// No object with a destructor lives in the frames below, which a libpng error jumps over.
bool WriteRows(std::FILE* file, const Rows& rows, PngMessage& message) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, RecordError, IgnoreWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  // A libpng error in a call below comes back here with a non-zero value. Both pointers were set
  // before setjmp and stay unchanged after it, so they can still be freed.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(rows.width),
               static_cast<png_uint_32>(rows.height), 8, rows.colour_type, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (rows.colour_type == PNG_COLOR_TYPE_PALETTE) {
    png_color palette[16];
    for (int colour = 0; colour < 16; ++colour) {
      palette[colour] = {kDefaultPalette[colour][0], kDefaultPalette[colour][1],
                         kDefaultPalette[colour][2]};
    }
    png_set_PLTE(png, info, palette, 16);
  }
  png_write_info(png, info);
  for (int y = 0; y < rows.height; ++y) {
    png_write_row(png, rows.bytes + static_cast<std::size_t>(y) * rows.row_bytes);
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
  // Checked before the first row is read, as rows go straight into the fixed-size image, which a
  // larger picture would overrun.
  if (png_get_image_width(png, info) != kScreenWidth ||
      png_get_image_height(png, info) != kScreenHeight ||
      png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE ||
      png_get_bit_depth(png, info) != 8 ||
      png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
    // libpng has raised no error at this point, so the message is filled in here.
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

void WritePng(const std::filesystem::path& file, const Rows& rows) {
  FileHandle handle = OpenFile(file, "wb");
  PngMessage message;
  const bool written = WriteRows(handle.get(), rows, message);
  // fclose runs first, so the file is closed even after a failed write, and its result counts
  // because buffered bytes may reach the file only then. release keeps the handle from closing it
  // again.
  if (std::fclose(handle.release()) != 0 || !written) {
    throw PngError("cannot write " + file.string() + (written ? "" : ": ") + message.text);
  }
}

}  // namespace

void WriteIndexedPng(const std::filesystem::path& file, const ScreenImage& image) {
  WritePng(file, {kScreenWidth, kScreenHeight, PNG_COLOR_TYPE_PALETTE, image.data(),
                  static_cast<std::size_t>(kScreenWidth)});
}

void WriteRgbPng(const std::filesystem::path& file, int width, int height,
                 const std::vector<std::uint8_t>& rgb) {
  // A picture 2 pixels wide has rows of 6 bytes; rgb must hold height such rows without padding.
  WritePng(file,
           {width, height, PNG_COLOR_TYPE_RGB, rgb.data(), static_cast<std::size_t>(width) * 3});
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
