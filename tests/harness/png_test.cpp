// Indexed PNG files of screens: colour numbers kept, default palette, wrong files refused.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <memory>

#include "shared/png/indexed_png.h"
#include "tests/support/platform_fixture.h"

namespace parade::testing {
namespace {

// GoogleTest makes a new fixture for each test, so every test starts with a folder of its own.
class IndexedPngTest : public ::testing::Test {
 protected:
  std::filesystem::path File(const char* name) const { return folder_.path() / name; }
  TemporaryRoot folder_;
};

TEST_F(IndexedPngTest, KeepsEveryColourNumber) {
  auto image = std::make_unique<ScreenImage>();
  // Neighbouring pixels differ: a row starts 0, 7, 14, 5. As 640 * 7 is a multiple of 16, all rows
  // would be equal without the second term; it shifts each row by one, so swapped or shifted rows
  // are noticed too.
  for (std::size_t i = 0; i < image->size(); ++i) {
    (*image)[i] = static_cast<std::uint8_t>((i * 7 + i / kScreenWidth) % 16);
  }
  WriteIndexedPng(File("screen.png"), *image);
  EXPECT_EQ(ReadIndexedPng(File("screen.png")), *image);
}

TEST_F(IndexedPngTest, CarriesTheDefaultPalette) {
  auto image = std::make_unique<ScreenImage>();
  image->fill(0);
  WriteIndexedPng(File("screen.png"), *image);

  png_image read{};
  // libpng refuses the structure unless the version is set before the first call.
  read.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&read, File("screen.png").c_str()));
  EXPECT_EQ(read.width, 640u);
  EXPECT_EQ(read.height, 350u);
  EXPECT_TRUE(read.format & PNG_FORMAT_FLAG_COLORMAP);
  ASSERT_EQ(read.colormap_entries, 16u);
  // Asks for the colour map as three bytes per entry while the pixels stay colour numbers. Both
  // size macros below depend on the format, so it must be set before the buffers are made.
  read.format = PNG_FORMAT_RGB_COLORMAP;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(read));
  std::vector<png_byte> colour_map(PNG_IMAGE_COLORMAP_SIZE(read));
  ASSERT_TRUE(png_image_finish_read(&read, nullptr, pixels.data(), 0, colour_map.data()));
  for (int colour = 0; colour < 16; ++colour) {
    for (int part = 0; part < 3; ++part) {
      // Colour 2, for example, has its red, green and blue at bytes 6, 7 and 8.
      EXPECT_EQ(colour_map[static_cast<std::size_t>(colour * 3 + part)],
                kDefaultPalette[colour][part])
          << "colour " << colour;
    }
  }
}

// Three kinds of wrong input must all end in PngError: a PNG without colour numbers, a file that
// is no PNG, and a file that does not exist.
TEST_F(IndexedPngTest, RefusesAPictureThatIsNotAScreen) {
  // A true-colour PNG of the right size.
  png_image write{};
  write.version = PNG_IMAGE_VERSION;
  write.width = kScreenWidth;
  write.height = kScreenHeight;
  write.format = PNG_FORMAT_RGB;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(write), 0x55);
  ASSERT_TRUE(
      png_image_write_to_file(&write, File("rgb.png").c_str(), 0, pixels.data(), 0, nullptr));
  EXPECT_THROW(ReadIndexedPng(File("rgb.png")), PngError);

  std::FILE* text = std::fopen(File("text.png").c_str(), "w");
  std::fputs("not a picture", text);
  std::fclose(text);
  EXPECT_THROW(ReadIndexedPng(File("text.png")), PngError);
  EXPECT_THROW(ReadIndexedPng(File("missing.png")), PngError);
}

// WriteIndexedPng does not make a missing folder; the caller has to see to that.
TEST_F(IndexedPngTest, ReportsAFileThatCannotBeWritten) {
  const ScreenImage image{};
  EXPECT_THROW(WriteIndexedPng(File("no-such-folder/screen.png"), image), PngError);
}

}  // namespace
}  // namespace parade::testing
