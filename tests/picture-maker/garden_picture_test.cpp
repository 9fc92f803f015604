#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace parade {
namespace {

const std::filesystem::path kPictureFour =
    std::filesystem::path(PARADE_PICTURES_DIR) / "WDPLB4.EXE";

constexpr int kLightGreen = 10;  // the lawn

// The story loads rows 0..283 of the garden but copies only rows 0..272 (three bands of 91 rows).
// Whatever reaches its last row or below is cut off flat on the screen: the flower bed, the
// sandbox and the sign posts must end above it, on the lawn.
TEST(GardenPicture, EndsAboveTheLastRowTheStoryShows) {
  const DecodedPicture picture = DecodeWith("pcxtoppm", kPictureFour);
  std::string inked;
  int count = 0;
  for (int y = 272; y <= 283; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.At(x, y) == kLightGreen) continue;
      if (count++ == 0) inked = std::to_string(x) + "," + std::to_string(y);
    }
  }
  EXPECT_EQ(count, 0) << count << " pixels other than lawn, first at " << inked;
}

}  // namespace
}  // namespace parade
