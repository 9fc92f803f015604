#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/machine/screen_image.h"

namespace parade::testing {

// What a screen shows, read back with the artwork's own pixels (the built pictures) rather
// than with the routines that drew it, so that a broken routine cannot draw its own
// expectation.

// A rectangle of the screen, corners included.
struct Area {
  int x1, y1, x2, y2;
  bool Holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// Whether the screen shows the text in the picture font of picture 1: every character a glyph
// of either strip pasted by exclusive-or on a cell of one colour, the cells 10 pixels apart;
// lines split at "/" stand 25 pixels apart, as in a box. A blank (or a character the font
// lacks) is a cell of one colour (or anything); blanks at the end of a line are not looked at.
// Pixels in the covered areas, drawn over the text afterwards, are not looked at either.
::testing::AssertionResult ShowsText(const ScreenImage& screen, std::string_view text,
                                     const std::vector<Area>& covered = {});
// Where the screen shows the text as ShowsText looks for it: the first line's top-left corner.
struct Place {
  int x, y;
};
std::optional<Place> FindText(const ScreenImage& screen, std::string_view text,
                              const std::vector<Area>& covered = {});
// The same with the first line's top-left corner at (x, y).
::testing::AssertionResult ShowsTextAt(const ScreenImage& screen, std::string_view text, int x,
                                       int y, const std::vector<Area>& covered = {});

// The line of text in the picture font that the screen shows from (x, y), read cell by cell:
// a blank for a cell of one colour; it ends after `cells` cells or before the first cell that
// shows no glyph. Blanks at the end are left off.
std::string ReadText(const ScreenImage& screen, int x, int y, int cells);
// The lines of a box from (x, y), 25 pixels apart, read as one text: joined by a blank, the
// blank lines left out. The box ends after `lines` lines or before the first line that does
// not start with a glyph or a blank.
std::string ReadLines(const ScreenImage& screen, int x, int y, int lines, int cells);

// Whether the screen shows rectangle (x1,y1)-(x2,y2) of picture n with its corner at (xd, yd).
::testing::AssertionResult ShowsPicture(const ScreenImage& screen, int n, int x1, int y1, int x2,
                                        int y2, int xd, int yd);
// Whether every pixel of rectangle (x1,y1)-(x2,y2) has the colour.
::testing::AssertionResult ShowsFill(const ScreenImage& screen, int x1, int y1, int x2, int y2,
                                     int colour);

}  // namespace parade::testing
