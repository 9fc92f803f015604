// Whole pictures through the PCX codec, as the picture maker and the tests read them: what is
// encoded reads back as it was, and a file that is no picture of this system is refused.
#include "shared/pcx/pcx_picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "tests/loader/pcx_fixture.h"
#include "tests/support/platform_fixture.h"

namespace parade::testing {
namespace {

// Rows of one colour (runs as long as a plane's line) between rows of every colour in turn.
ScreenImage Pattern() {
  ScreenImage image{};
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int colour = y % 3 == 0 ? y / 3 : x * 7 + y;
      image[static_cast<std::size_t>(y * kScreenWidth + x)] =
          static_cast<std::uint8_t>(colour % 16);
    }
  }
  return image;
}

TEST(PcxPicture, WhatIsEncodedReadsBackPixelForPixel) {
  const TemporaryRoot root;
  const auto image = std::make_unique<ScreenImage>(Pattern());
  const std::vector<std::uint8_t> bytes = EncodePcx(*image);
  root.Write("PATTERN.PCX", std::string(bytes.begin(), bytes.end()));
  EXPECT_TRUE(ReadPcx(root.path() / "PATTERN.PCX") == *image);
}

// The loader tests' picture, whose runs go on from one plane into the next, as its plane bytes
// say: the refused files below are this one with one thing changed.
TEST(PcxPicture, ReadsRunsAcrossPlanesAsTheLoaderDoes) {
  const TemporaryRoot root;
  TestPicture().Write(root.path() / "TEST.PCX");
  const auto image = std::make_unique<ScreenImage>(ReadPcx(root.path() / "TEST.PCX"));
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      int colour = 0;
      for (int plane = 0; plane < 4; ++plane) {
        colour |= ((PictureByte(y, plane, x / 8) >> (7 - x % 8)) & 1) << plane;
      }
      ASSERT_EQ(PixelAt(*image, x, y), colour) << "pixel (" << x << ", " << y << ")";
    }
  }
}

struct RefusedCase {
  const char* name;
  std::function<void(PcxFixture&)> change;
  const char* reason;
};

const RefusedCase kRefusedCases[] = {
    {"OnePlane", [](PcxFixture& picture) { picture.planes = 1; }, "not a 640x350 PCX"},
    {"HalfWidthLines", [](PcxFixture& picture) { picture.bytes_per_line = 40; }, "not a 640x350"},
    {"SmallerWindow", [](PcxFixture& picture) { picture.ymax = 199; }, "not a 640x350"},
    {"NotRunLength", [](PcxFixture& picture) { picture.encoding = 0; }, "not a 640x350"},
    {"TwoBitsAPixel", [](PcxFixture& picture) { picture.bits_per_pixel = 2; }, "not a 640x350"},
    {"EndsInTheLastLine", [](PcxFixture& picture) { picture.data.pop_back(); }, "ends early"},
};

class PcxRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(PcxRefused, WithTheFileAndWhy) {
  const TemporaryRoot root;
  PcxFixture picture = TestPicture();
  GetParam().change(picture);
  picture.Write(root.path() / "BAD.PCX");
  try {
    ReadPcx(root.path() / "BAD.PCX");
    ADD_FAILURE() << "read";
  } catch (const std::runtime_error& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("BAD.PCX"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PcxRefused, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(PcxPicture, MissingFileOrShortHeaderIsRefused) {
  const TemporaryRoot root;
  EXPECT_THROW(ReadPcx(root.path() / "MISSING.PCX"), std::runtime_error);
  root.Write("SHORT.PCX", std::string(100, '\0'));
  EXPECT_THROW(ReadPcx(root.path() / "SHORT.PCX"), std::runtime_error);
}

}  // namespace
}  // namespace parade::testing
