/*
 * Feeds the picture maker one faulty layout line per parameter and checks that it refuses the
 * layout. Each case writes a small layout into its own scratch directory, runs the maker on it,
 * and looks at the exit status, the reported position, the message and the absence of a PCX.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "test_support.h"

namespace parade {
namespace {

struct BadLine {
  std::string line;
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup and names the parameter by its layout line,
// so it has to stay in the namespace of BadLine.
void PrintTo(const BadLine& bad, std::ostream* out) {
  *out << '"' << bad.line << '"';
}

class LayoutError : public testing::TestWithParam<BadLine> {};

// The bad line comes second, after a comment, so the message must name line 2.
TEST_P(LayoutError, NamesFileAndLineAndMakesNothing) {
  ScratchDirectory scratch;
  const auto layout = scratch.Path() / "bad.layout";
  // The temporary stream closes at the end of this statement, so the whole layout is on disk
  // before the maker starts. The valid fill after the bad line gives a maker that merely skipped
  // the error something to draw.
  std::ofstream(layout) << "# a picture\n" << GetParam().line << "\nfill 1 0 0 9 9\n";
  const auto pcx = scratch.Path() / "bad.pcx";
  const CommandResult result = MakePicture(layout, pcx, scratch.Path() / "bad.png");
  EXPECT_NE(result.status, 0);
  EXPECT_NE(result.output.find(layout.string() + ":2: "), std::string::npos) << result.output;
  EXPECT_NE(result.output.find(GetParam().message), std::string::npos) << result.output;
  EXPECT_FALSE(std::filesystem::exists(pcx));
}

// Several cases sit just past a limit: 640 follows the last column 639, and a glyph strip 22 rows
// high starting at 329 would end at row 350, one below the last row 349.
INSTANTIATE_TEST_SUITE_P(
    PictureMaker, LayoutError,
    testing::Values(BadLine{"fill 16 0 0 1 1", "C must be 0..15"},
                    BadLine{"fill 1 0 0 640 1", "X2 must be 0..639"},
                    BadLine{"fill x 0 0 1 1", "C must be a whole number"},
                    BadLine{"fill 1 5 5 4 4", "must not lie before"},
                    BadLine{"fill 1 0 0", "expected 'fill C X1 Y1 X2 Y2'"},
                    BadLine{"paint 1 0 0 1 1", "unknown step 'paint'"},
                    BadLine{"svg pictures/none.svg 0 0 10 10", "no file"},
                    BadLine{"svg ../README.md 0 0 10 10", "inside the art folder"},
                    BadLine{"svg /etc/passwd 0 0 10 10", "relative to the art folder"},
                    BadLine{"svg pictures/1-band.svg 600 0 100 10", "inside the 640x350 picture"},
                    BadLine{"glyphs font/picture-font.txt 329 6", "Y must be 0..328"},
                    BadLine{"glyphs font/text-font.txt 0 6", "must be 'a', found 'space'"}));

}  // namespace
}  // namespace parade
