/*
 * Checks the regions of picture 1 by counting pixels of a given colour in fixed rectangles. The
 * PCX is decoded once for the whole suite and shared read-only by the tests. They cover the parts
 * that must stay black, the windows that must hold artwork, and two strips of glyph cells.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace parade {
namespace {

const std::filesystem::path kPictureOne = std::filesystem::path(PARADE_PICTURES_DIR) / "WDPLB1.EXE";

class PictureOne : public testing::Test {
 protected:
  // Each decoding starts an external program, so the tests share one result, which
  // TearDownTestSuite deletes.
  static void SetUpTestSuite() {
    picture_ = new DecodedPicture(DecodeWith("pcxtoppm", kPictureOne));
  }
  static void TearDownTestSuite() { delete picture_; }
  static const DecodedPicture& Picture() { return *picture_; }

 private:
  static inline DecodedPicture* picture_ = nullptr;
};

// Counts the pixels of a rectangle (corners included) that have the colour.
int Count(const DecodedPicture& picture, int colour, int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += picture.At(x, y) == colour ? 1 : 0;
  }
  return count;
}

TEST_F(PictureOne, IsBlackOutsideItsWindowsAndInTheAssemblyStrip) {
  // Corners are included, so columns 388..639 make 252 and rows 0..175 make 176. The count must
  // equal the full area.
  EXPECT_EQ(Count(Picture(), 0, 388, 0, 639, 175), 252 * 176) << "right of the opening picture";
  EXPECT_EQ(Count(Picture(), 0, 0, 276, 639, 305), 640 * 30) << "below the band";
}

TEST_F(PictureOne, WindowsHoldArtwork) {
  // Not black all over: the opening picture and the band are drawn.
  EXPECT_LT(Count(Picture(), 0, 0, 0, 387, 175), 388 * 176 / 10);
  // Fewer than a tenth of the pixels may be black, here fewer than 6400 of 64000.
  EXPECT_LT(Count(Picture(), 0, 0, 176, 639, 275), 640 * 100 / 10);
}

TEST_F(PictureOne, GlyphStripsHoldEveryGlyphInTheirInk) {
  struct Strip {
    int top, ink;
  };
  for (const Strip strip : {Strip{306, 6}, Strip{328, 15}}) {
    SCOPED_TRACE("strip at row " + std::to_string(strip.top));
    // Each strip is 22 rows high: 306..327, then 328..349, the picture's last row.
    const int bottom = strip.top + 21;
    for (int glyph = 1; glyph <= 80; ++glyph) {
      // Glyphs count from 1 and are 8 pixels wide, so glyph 1 covers columns 0..7 and glyph 80
      // columns 632..639.
      const int left = 8 * (glyph - 1), right = left + 7;
      const int ink = Count(Picture(), strip.ink, left, strip.top, right, bottom);
      const int black = Count(Picture(), 0, left, strip.top, right, bottom);
      EXPECT_EQ(ink + black, 8 * 22) << "glyph " << glyph << " holds only ink and black";
      if (glyph < 80) {
        EXPECT_GT(ink, 0) << "glyph " << glyph << " has ink";
      } else {
        EXPECT_EQ(ink, 0) << "the space is empty";
      }
    }
  }
}

}  // namespace
}  // namespace parade
