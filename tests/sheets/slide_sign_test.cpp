// The signs that only a slide shows, which the class report cuts from it, lie whole in their
// rectangles: the red rim of the sign, the largest red shape there, stays clear of every edge.
// The scene around it may hold other red things, which the rectangle may cut.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/built_picture.h"
#include "shared/signs/sign_catalogue.h"

namespace parade {
namespace {

constexpr int kRed = 4;

TEST(SlideSigns, LieWholeInTheirRectangles) {
  for (const signs::Sheet& sheet : signs::kSheets) {
    if (sheet.kind != signs::Sheet::Kind::kSlide) continue;
    const ScreenImage& picture = BuiltPicture(sheet.picture);
    for (const signs::Placement& placement : sheet.signs) {
      SCOPED_TRACE(std::string(placement.code));
      const signs::Rect rect = signs::RectOf(sheet, placement);
      const int width = rect.x2 - rect.x1 + 1, height = rect.y2 - rect.y1 + 1;
      std::vector<int> shape(static_cast<std::size_t>(width * height), -1);
      int largest = -1, largest_size = 0, shapes = 0;
      for (int start = 0; start < width * height; ++start) {
        const int sx = start % width, sy = start / width;
        if (shape[start] >= 0 || PixelAt(picture, rect.x1 + sx, rect.y1 + sy) != kRed) continue;
        int size = 0;
        std::vector<int> pending = {start};
        shape[start] = shapes;
        while (!pending.empty()) {
          const int at = pending.back();
          pending.pop_back();
          ++size;
          const int x = at % width, y = at / width;
          for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            const int next = ny * width + nx;
            if (shape[next] >= 0 || PixelAt(picture, rect.x1 + nx, rect.y1 + ny) != kRed) continue;
            shape[next] = shapes;
            pending.push_back(next);
          }
        }
        if (size > largest_size) largest = shapes, largest_size = size;
        ++shapes;
      }
      ASSERT_GE(largest, 0) << "no red in the rectangle";
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
          if (edge) {
            EXPECT_NE(shape[static_cast<std::size_t>(y * width + x)], largest) << x << "," << y;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace parade
