// Where a window of the picture lands, for the ways the command line can name it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/loader/loader_fixture.h"

namespace parade::testing {
namespace {

// The case names count the file as an argument, so "TenArguments" has nine options.
struct WindowCase {
  const char* name;
  std::vector<std::string> options;   // the arguments after the file
  std::vector<Placement> placements;  // nothing drawn when empty
};

// The test picture's header names the window (16,10)-(31,19).
constexpr Placement kHeaderWindow{10, 19, 2, 3, 2 + 80 * 10, false};

const WindowCase kWindowCases[] = {
    {"FileOnlyTakesTheHeaderWindow", {}, {kHeaderWindow}},
    {"FourArgumentsTakeTheHeaderWindow", {"NP", "NS", "0"}, {kHeaderWindow}},
    {"SevenArgumentsStillTakeTheHeaderWindow", {"NP", "NS", "0", "0", "0", "639"}, {kHeaderWindow}},
    {"WholeByteColumnsAroundPixels3To12",
     {"NP", "NS", "0", "3", "0", "12", "349"},
     {{0, 349, 0, 1, 0, false}}},
    {"EndsPastTheScreenAreClipped",
     {"NP", "NS", "0", "0", "0", "700", "400"},
     {{0, 349, 0, 79, 0, false}}},
    {"TenArgumentsMoveTheWindow",
     {"NP", "NS", "0", "8", "280", "639", "349", "0", "0"},
     {{280, 349, 1, 79, 0, false}}},
    {"NewColumnIsTruncatedToAByteColumn",
     {"NP", "NS", "0", "0", "5", "15", "5", "13", "2"},
     {{5, 5, 0, 1, 1 + 80 * 2, false}}},
    {"NumbersThatAreNoNumbersCountAsZero",
     {"NP", "NS", "0", "0", "5", "15", "5", "abc", "2x"},
     {{5, 5, 0, 1, 80 * 2, false}}},
    {"ElevenArgumentsEndingInIDrawInvertedAtTheirOwnPlace",
     {"NP", "NS", "0", "0", "280", "639", "349", "0", "0", "I"},
     {{280, 349, 0, 79, 80 * 280, true}}},
    {"NineArgumentsEndingInIDrawInvertedAtTheirOwnPlace",
     {"NP", "NS", "0", "16", "20", "47", "29", "Invert"},
     {{20, 29, 2, 5, 2 + 80 * 20, true}}},
    {"LowerCaseIDoesNotInvert",
     {"NP", "NS", "0", "16", "20", "47", "29", "i"},
     {{20, 29, 2, 5, 2 + 80 * 20, false}}},
    {"PageTwoIsPageZero", {"NP", "NS", "2", "0", "0", "15", "9"}, {{0, 9, 0, 1, 0, false}}},
    {"PageOneIsAtOffset8000",
     {"NP", "NS", "1", "0", "0", "15", "9", "40", "100"},
     {{0, 9, 0, 1, 0x8000 + 5 + 80 * 100, false}}},
    {"PageNumberFollowsTheNumberRule",
     {"NP", "NS", " +1x", "0", "0", "15", "9"},
     {{0, 9, 0, 1, 0x8000, false}}},
    {"StartAboveEndDrawsNothing", {"NP", "NS", "0", "0", "200", "639", "100"}, {}},
    {"NegativeStartIsFarRightAndDrawsNothing", {"NP", "NS", "0", "-8", "0", "639", "349"}, {}},
    // Rows past the end of page 0 run on into page 1, as on the display.
    {"PageZeroRunsIntoPageOne",
     {"NP", "NS", "0", "0", "0", "639", "9", "0", "405"},
     {{0, 9, 0, 79, 80 * 405, false}}},
    // And past the end of page 1 the 16-bit offset wraps round to page 0.
    {"PageOneWrapsToPageZero",
     {"NP", "NS", "1", "0", "0", "639", "9", "0", "405"},
     {{0, 9, 0, 79, static_cast<std::uint16_t>(0x8000 + 80 * 405), false}}},
};

class WindowTest : public LoaderTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowTest, DrawsExactlyThePlacedBytes) {
  PcxFixture picture = TestPicture();
  // This window is smaller than the picture, so a run that takes it from the header can be told
  // from one that draws the whole screen.
  picture.xmin = 16;
  picture.ymin = 10;
  picture.xmax = 31;
  picture.ymax = 19;
  std::vector<std::string> arguments{WritePicture(picture).string()};
  // The file always comes first; with no options it is the only argument.
  arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
  // The expectation starts from the memory as it is before the run, so a byte changed outside the
  // placements fails the test as surely as a wrong one inside.
  DisplayMemory expected = Memory();
  for (const Placement& placement : GetParam().placements) {
    expected = WithPicture(expected, placement);
  }
  const std::vector<std::uint8_t> palette_before = Palette();

  const Result result = Run(arguments);

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "");
  EXPECT_TRUE(SameMemory(Memory(), expected));
  // The mode and the palette must be untouched in every case, also when the file is the only
  // argument and neither NP nor NS is given.
  EXPECT_EQ(console().VideoMode(), kGraphicsMode);
  EXPECT_EQ(Palette(), palette_before);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowTest, ::testing::ValuesIn(kWindowCases),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
}  // namespace parade::testing
