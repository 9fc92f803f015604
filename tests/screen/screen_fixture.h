#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shared/machine/platform.h"
#include "tests/support/platform_fixture.h"

namespace parade::testing {

// The ink colours of the test font: with these, style 1 is yellow on grey, style 2 light grey.
inline constexpr int kUpperInk = 6;
inline constexpr int kLowerInk = 15;
inline constexpr int kUpperStrip = 306;
inline constexpr int kLowerStrip = 328;

// Whether pixel (column, row) of glyph k (1..80) of the test font is ink; every glyph but the
// space's differs.
bool GlyphInk(int k, int column, int row);
// The glyph position of a character in the font alphabet, 0 when it has none.
int GlyphOf(char character);

// A platform on an in-process console that is scripted (keys come at wait points, see
// KeyFeeder) and on a virtual clock, with the test font on the hidden page and the screen
// frame drawn.
class RoutineTest : public ::testing::Test {
 protected:
  explicit RoutineTest(const std::string& start_time = "2026-12-22 10:00:00");

  // The pixels of a rectangle of a page, row after row.
  std::vector<std::uint8_t> Snapshot(int page, int x1, int y1, int x2, int y2) const;
  // Expects the text in the test font at (x, y) of the visible page over a plain background,
  // drawn from the given strip; a character outside the alphabet leaves its cell plain.
  void ExpectText(std::string_view text, int strip_row, int x, int y, int background) const;

  TemporaryRoot root_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Platform> platform_;
};

}  // namespace parade::testing
