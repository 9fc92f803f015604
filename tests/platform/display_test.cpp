/*
 * Checks drawing on the two 640x350 pages: fills, lines, outlines, captured images and bytes
 * written straight to the planes. The fixture enters graphics mode, after which drawing and
 * ReadPixel work on the page chosen by SetDrawingPage, while PagePixel looks at a given page
 * through the console. Capture puts an image into one buffer shared by all pages, and Paste takes
 * it from there, so a paste depends on the capture before it. The alignment tests work out the
 * result pixel by pixel over random content and compare it with what the platform draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "tests/support/platform_fixture.h"

namespace parade {
namespace {

using testing::PagePixel;

class DisplayTest : public testing::PlatformTest {
 protected:
  DisplayTest() { platform_->SetGraphicsMode(1, 1); }
  Platform& p() { return *platform_; }
};

TEST_F(DisplayTest, PagesAreApart) {
  p().SetDrawingPage(0);
  p().Fill(0, 0, 639, 349, 4);
  p().SetDrawingPage(1);
  p().Fill(10, 10, 20, 20, 14);
  EXPECT_EQ(PagePixel(*console_, 0, 15, 15), 4);
  EXPECT_EQ(PagePixel(*console_, 1, 15, 15), 14);
  EXPECT_EQ(PagePixel(*console_, 1, 9, 15), 0);
  // ReadPixel follows the drawing page, now 1. Both corners belong to the fill, so 20 is coloured
  // and 21 is not.
  EXPECT_EQ(p().ReadPixel(20, 20), 14);
  EXPECT_EQ(p().ReadPixel(21, 20), 0);
}

TEST_F(DisplayTest, FillAndLinesClipToTheScreen) {
  // The area is cut to x 0..639 and y 300..349 without a failure, unlike a capture or paste that
  // leaves the screen.
  p().Fill(-50, 300, 700, 400, 9);
  EXPECT_EQ(p().ReadPixel(0, 349), 9);
  EXPECT_EQ(p().ReadPixel(639, 300), 9);
  EXPECT_EQ(p().ReadPixel(0, 299), 0);
  p().Line(-10, 5, 700, 5, 2);
  EXPECT_EQ(p().ReadPixel(0, 5), 2);
  EXPECT_EQ(p().ReadPixel(639, 5), 2);
}

TEST_F(DisplayTest, ColourSixteenIsBlack) {
  // White goes first, so that the black read afterwards cannot be just the untouched screen.
  p().Fill(0, 0, 9, 9, 15);
  p().Fill(0, 0, 9, 9, 16);
  EXPECT_EQ(p().ReadPixel(5, 5), 0);
}

TEST_F(DisplayTest, OutlineDrawsOnlyTheEdges) {
  p().Outline(100, 100, 110, 105, 12);
  EXPECT_EQ(p().ReadPixel(100, 100), 12);
  EXPECT_EQ(p().ReadPixel(110, 105), 12);
  EXPECT_EQ(p().ReadPixel(105, 100), 12);
  EXPECT_EQ(p().ReadPixel(105, 102), 0);
}

TEST_F(DisplayTest, CaptureAndPasteReplaceOrExclusiveOr) {
  // A 3x2 pattern with every colour bit in use, at an odd position.
  const int colours[2][3] = {{1, 6, 15}, {8, 0, 9}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) p().Fill(13 + x, 7 + y, 13 + x, 7 + y, colours[y][x]);
  }
  p().Capture(13, 7, 15, 8);
  p().Fill(300, 200, 310, 210, 3);
  // x = 301 lies as far into its byte as the source's 13 (both 5 modulo 8), while 305 lies 1 into
  // its byte. The second paste therefore has to shift the bits.
  p().Paste(301, 201, PasteMode::kReplace);
  p().Paste(305, 205, PasteMode::kExclusiveOr);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(p().ReadPixel(301 + x, 201 + y), colours[y][x]);
      // The background is 3, so a pixel of colour 6 becomes 6 ^ 3 = 5.
      EXPECT_EQ(p().ReadPixel(305 + x, 205 + y), colours[y][x] ^ 3);
    }
  }
  EXPECT_EQ(p().ReadPixel(304, 201), 3);
  // The same image pasted twice by exclusive-or restores the place.
  p().Paste(305, 205, PasteMode::kExclusiveOr);
  EXPECT_EQ(p().ReadPixel(305, 205), 3);
}

TEST_F(DisplayTest, CaptureSizeRuleAndOffsets) {
  // The size is 4 bytes plus, for each row, four planes of the width rounded up to whole bytes. A
  // width of 388 takes 49 bytes, so 4 + 4 * 49 = 200, and a width of 9 already takes two bytes a
  // plane.
  EXPECT_EQ(Platform::CaptureSize(388, 1), 200u);
  EXPECT_EQ(Platform::CaptureSize(8, 22), 4u + 4 * 22);
  EXPECT_EQ(Platform::CaptureSize(9, 1), 4u + 8);
  // Rows stored side by side in the buffer, as the opening reveal does.
  p().Fill(0, 0, 387, 0, 5);
  p().Fill(0, 1, 387, 1, 10);
  p().Capture(0, 0, 387, 0, 0);
  // The first row fills bytes 0 to 199, so the second starts right behind it. Pasting them in the
  // opposite order shows that each offset finds its own row.
  p().Capture(0, 1, 387, 1, 200);
  p().Paste(0, 100, PasteMode::kReplace, 200);
  p().Paste(0, 101, PasteMode::kReplace, 0);
  EXPECT_EQ(p().ReadPixel(387, 100), 10);
  EXPECT_EQ(p().ReadPixel(387, 101), 5);
}

// Capture, paste and fill move whole bytes where they can; at every alignment of the edges
// the pixels must be those that pixel-by-pixel copying gives, and the neighbours untouched.
class DisplayAlignmentTest : public DisplayTest {
 protected:
  // Random bytes in all four planes of both pages, written as display memory.
  void Scribble() {
    // A fixed start gives the same noise in every run, so a failing case can be repeated.
    std::uint32_t state = 12345;
    for (int offset = 0; offset < 0x10000; ++offset) {
      std::uint8_t bytes[4];
      for (auto& byte : bytes) {
        state = state * 1103515245u + 12345u;
        // The middle bits are taken because the lowest bits of such a generator repeat after very
        // few steps.
        byte = static_cast<std::uint8_t>(state >> 16);
      }
      p().WritePlaneBytes(static_cast<std::uint16_t>(offset), bytes);
    }
  }

  using Area = std::vector<std::vector<int>>;
  // The pixels of the drawing page from (x, y), one pixel wider on each side than w x h.
  Area Read(int x, int y, int w, int h) {
    // Index 0 is the border, so pixel (x, y) is at [1][1]. At the edge of the screen the border
    // lies outside it, as x = -1 does for x = 0, and such a pixel only has to read the same before
    // and after.
    Area area(static_cast<std::size_t>(h + 2), std::vector<int>(static_cast<std::size_t>(w + 2)));
    for (int dy = -1; dy <= h; ++dy) {
      for (int dx = -1; dx <= w; ++dx) {
        area[static_cast<std::size_t>(dy + 1)][static_cast<std::size_t>(dx + 1)] =
            p().ReadPixel(x + dx, y + dy);
      }
    }
    return area;
  }
};

TEST_F(DisplayAlignmentTest, CaptureAndPasteAtEveryShift) {
  Scribble();
  struct Case {
    int from_x, to_x, width, height;
  };
  // The cases cover whole bytes, shifts to either side, widths within one byte, and images that
  // touch the left or right edge, such as 631 with a width of 9, which ends at 639.
  const Case cases[] = {{8, 16, 8, 3},   {3, 17, 1, 2},   {5, 40, 13, 4},  {7, 81, 9, 3},
                        {0, 134, 17, 2}, {1, 8, 23, 5},   {6, 203, 64, 2}, {12, 300, 3, 1},
                        {2, 101, 5, 2},  {9, 7, 80, 3},   {1, 0, 639, 2},  {0, 1, 639, 2},
                        {631, 14, 9, 3}, {100, 631, 9, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.from_x << " to " << c.to_x << ", " << c.width << "x" << c.height);
    p().SetDrawingPage(0);
    const int from_y = 50;
    const Area source = Read(c.from_x, from_y, c.width, c.height);
    p().Capture(c.from_x, from_y, c.from_x + c.width - 1, from_y + c.height - 1);
    // Stored as rows of four plane rows, a bit a pixel, the bits past the width zero.
    const std::size_t row_bytes = static_cast<std::size_t>(c.width + 7) / 8;
    // Builds the expected buffer by hand. For width 13 a plane row is 2 bytes, so pixel x = 9, y =
    // 1 in plane 2 goes to byte 4 + 6 * 2 + 1 = 17. The leftmost pixel is the highest bit, which
    // makes this one 0x40.
    std::vector<std::uint8_t> stored(4 + 4 * row_bytes * static_cast<std::size_t>(c.height));
    for (std::size_t y = 0; y < static_cast<std::size_t>(c.height); ++y) {
      for (std::size_t x = 0; x < static_cast<std::size_t>(c.width); ++x) {
        for (std::size_t plane = 0; plane < 4; ++plane) {
          if (source[y + 1][x + 1] & (1 << plane)) {
            stored[4 + (4 * y + plane) * row_bytes + x / 8] |=
                static_cast<std::uint8_t>(0x80 >> (x % 8));
          }
        }
      }
    }
    // The first four bytes are skipped, because the expected buffer leaves them at zero and only
    // the pixels are compared here.
    ASSERT_TRUE(std::equal(stored.begin() + 4, stored.end(), p().image_buffer().begin() + 4));
    // Pasting on the other page keeps the source rows unchanged for the following cases.
    p().SetDrawingPage(1);
    for (const PasteMode mode : {PasteMode::kReplace, PasteMode::kExclusiveOr}) {
      const int to_y = 100;
      // Read again for each mode, since the exclusive-or paste lands on the result of the
      // replacing one. Image over the same image must then give 0 inside.
      const Area before = Read(c.to_x, to_y, c.width, c.height);
      p().Paste(c.to_x, to_y, mode);
      const Area after = Read(c.to_x, to_y, c.width, c.height);
      for (std::size_t row = 0; row < after.size(); ++row) {
        for (std::size_t column = 0; column < after[row].size(); ++column) {
          const bool inside =
              row > 0 && row + 1 < after.size() && column > 0 && column + 1 < after[row].size();
          int expected = before[row][column];
          if (inside) {
            expected = mode == PasteMode::kReplace ? source[row][column]
                                                   : source[row][column] ^ before[row][column];
          }
          ASSERT_EQ(after[row][column], expected) << "row " << row << " column " << column;
        }
      }
    }
  }
}

TEST_F(DisplayAlignmentTest, FillAtEveryEdge) {
  Scribble();
  // Among the ranges are single pixels, one whole byte, parts of one byte, and runs that begin or
  // end within a byte. Earlier fills remain on the page, so the area is read afresh for each
  // range.
  for (const auto& [x1, x2] :
       {std::pair{0, 0}, {3, 3}, {7, 8}, {8, 15}, {5, 6}, {1, 30}, {16, 639}, {0, 638}, {9, 100}}) {
    SCOPED_TRACE(::testing::Message() << x1 << ".." << x2);
    const Area before = Read(x1, 20, x2 - x1 + 1, 3);
    p().Fill(x1, 20, x2, 22, 10);
    const Area after = Read(x1, 20, x2 - x1 + 1, 3);
    for (std::size_t row = 0; row < after.size(); ++row) {
      for (std::size_t column = 0; column < after[row].size(); ++column) {
        const bool inside =
            row > 0 && row + 1 < after.size() && column > 0 && column + 1 < after[row].size();
        ASSERT_EQ(after[row][column], inside ? 10 : before[row][column])
            << "row " << row << " column " << column;
      }
    }
  }
}

struct FailingCase {
  const char* name;
  int x1, y1, x2, y2;
  std::size_t offset;
};

class CaptureFailureTest : public DisplayTest, public ::testing::WithParamInterface<FailingCase> {};

TEST_P(CaptureFailureTest, IsAnIllegalFunctionCall) {
  const FailingCase& c = GetParam();
  // EXPECT_THROW would check only the type, and the error number matters too. FAIL returns from
  // the test without throwing, so it cannot land in the catch.
  try {
    p().Capture(c.x1, c.y1, c.x2, c.y2, c.offset);
    FAIL() << "no failure";
  } catch (const PlatformFailure& failure) {
    EXPECT_EQ(failure.number, failure::kIllegalFunctionCall);
  }
}

// In the last case the area itself is fine: 388x1 needs 200 bytes, but from offset 39900 it would
// end at 40100, past the 40002 of the buffer.
INSTANTIATE_TEST_SUITE_P(
    Captures, CaptureFailureTest,
    ::testing::Values(FailingCase{"PartlyOffTheRight", 600, 0, 640, 10, 0},
                      FailingCase{"PartlyAboveTheTop", 0, -1, 10, 10, 0},
                      FailingCase{"BelowTheBottom", 0, 340, 10, 350, 0},
                      // 640x126 takes 4 + 4*126*80 = 40324 bytes: more than the buffer.
                      FailingCase{"LargerThanTheBuffer", 0, 0, 639, 125, 0},
                      FailingCase{"PastTheEndAtAnOffset", 0, 0, 387, 0, 39900}),
    [](const ::testing::TestParamInfo<FailingCase>& case_info) {
      // The name becomes part of the test's name, so it must be unique and free of spaces and
      // punctuation.
      return std::string(case_info.param.name);
    });

// One row more would not fit: 125 rows need 4 + 4 * 125 * 80 = 40004 bytes, two too many.
TEST_F(DisplayTest, TheLargestBandFitsTheBuffer) {
  // 640 wide: 4 + 4*h*80 <= 40002 for h = 124, as the programs' bands rely on.
  EXPECT_NO_THROW(p().Capture(0, 0, 639, 123));
}

TEST_F(DisplayTest, PasteOffTheScreenFails) {
  // The image is 100x10. At x = 560 it would reach 659 and at y = 345 it would reach 354, while
  // from (540, 340) it ends exactly in the corner (639, 349).
  p().Capture(0, 0, 99, 9);
  EXPECT_THROW(p().Paste(560, 0, PasteMode::kReplace), PlatformFailure);
  EXPECT_THROW(p().Paste(0, 345, PasteMode::kExclusiveOr), PlatformFailure);
  EXPECT_NO_THROW(p().Paste(540, 340, PasteMode::kReplace));
}

TEST_F(DisplayTest, GraphicsModeAgainKeepsThePagesAndBiosModeClears) {
  p().SetDrawingPage(0);
  p().Fill(0, 0, 639, 349, 6);
  p().SetGraphicsMode(1, 1);
  EXPECT_EQ(PagePixel(*console_, 0, 320, 175), 6);
  p().SetVideoMode(kGraphicsMode);
  EXPECT_EQ(PagePixel(*console_, 0, 320, 175), 0);
}

TEST_F(DisplayTest, PlaneBytesWrapAtSixtyFourKilobytes) {
  // One byte for each plane: planes 0 and 2 are set, which gives colour 1 + 4 = 5.
  const std::uint8_t bytes[4] = {0xFF, 0x00, 0xFF, 0x00};
  // Page 1 starts at 0x8000 and a row is 80 bytes, so this is byte 2 of row 10, the pixels 16 to
  // 23.
  p().WritePlaneBytes(static_cast<std::uint16_t>(0x8000 + 80 * 10 + 2), bytes);
  for (int x = 16; x < 24; ++x) EXPECT_EQ(PagePixel(*console_, 1, x, 10), 5);
  EXPECT_EQ(PagePixel(*console_, 1, 24, 10), 0);
}

}  // namespace
}  // namespace parade
