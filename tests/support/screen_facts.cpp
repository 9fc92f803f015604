#include "tests/support/screen_facts.h"

#include <optional>
#include <string>
#include <vector>

#include "tests/support/built_picture.h"

namespace parade::testing {

namespace {

// The glyphs of the two strips of picture 1 in this order, 8 x 22 pixels each.
constexpr std::string_view kGlyphOrder =
    "abcdefghijklmnopqrstuvwx\x98z"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!?()+-*/=:;.,%&<> ";
constexpr int kStripRows[] = {306, 328};
constexpr int kCellWidth = 10;
constexpr int kCellHeight = 22;
constexpr int kLineSpacing = 25;

int Pixel(const ScreenImage& screen, int x, int y) {
  return screen[static_cast<std::size_t>(y * kScreenWidth + x)];
}

// A screen whose text is read, with the areas drawn over it.
struct Page {
  const ScreenImage& image;
  const std::vector<Area>& covered;

  bool Covered(int x, int y) const {
    for (const Area& area : covered) {
      if (area.Holds(x, y)) return true;
    }
    return false;
  }
  // Whether a covered area reaches into the cell at (x, y): no cell to find a text by.
  bool Touches(int x, int y) const {
    for (const Area& area : covered) {
      if (area.x1 < x + kCellWidth && area.x2 >= x && area.y1 < y + kCellHeight && area.y2 >= y)
        return true;
    }
    return false;
  }
};

// Whether the cell at (x, y) shows the glyph pasted from the strip by exclusive-or on one colour.
bool CellShowsGlyph(const Page& page, std::size_t k, int strip, int x, int y) {
  const ScreenImage& font = BuiltPicture(1);
  const auto ink = [&](int column, int row) {
    return column < 8 ? PixelAt(font, 8 * static_cast<int>(k) + column, strip + row) : 0;
  };
  // The cell's colour where the glyph has no ink: the two columns after the glyph have none.
  int background = -1;
  for (int row = 0; row < kCellHeight && background < 0; ++row) {
    for (int column = kCellWidth - 1; column >= 0 && background < 0; --column) {
      if (ink(column, row) == 0 && !page.Covered(x + column, y + row))
        background = Pixel(page.image, x + column, y + row);
    }
  }
  for (int row = 0; row < kCellHeight; ++row) {
    for (int column = 0; column < kCellWidth; ++column) {
      if (page.Covered(x + column, y + row)) continue;
      if (Pixel(page.image, x + column, y + row) != (background ^ ink(column, row))) return false;
    }
  }
  return true;
}

bool CellShows(const Page& page, char character, int x, int y) {
  if (x < 0 || y < 0 || x + kCellWidth > kScreenWidth || y + kCellHeight > kScreenHeight)
    return false;
  const std::size_t k = kGlyphOrder.find(character);
  if (k == std::string_view::npos) return true;
  for (const int strip : kStripRows) {
    if (CellShowsGlyph(page, k, strip, x, y)) return true;
  }
  return false;
}

struct Lines {
  std::vector<std::string> lines;  // without their trailing blanks
  std::size_t anchor_line = 0;     // the first line with a character other than a blank
  std::size_t anchor_column = 0;   // and that character
  bool empty = true;
};

Lines Split(std::string_view text) {
  Lines split;
  for (;;) {
    const std::size_t slash = text.find('/');
    std::string line(text.substr(0, slash));
    line.erase(line.find_last_not_of(' ') + 1);
    if (split.empty && !line.empty()) {
      split.empty = false;
      split.anchor_line = split.lines.size();
      split.anchor_column = line.find_first_not_of(' ');
    }
    split.lines.push_back(line);
    if (slash == std::string_view::npos) return split;
    text.remove_prefix(slash + 1);
  }
}

// How many characters of the line the screen shows from its start at (x, y).
std::size_t Shown(const Page& page, const std::string& line, int x, int y) {
  std::size_t i = 0;
  while (i < line.size() && CellShows(page, line[i], x + kCellWidth * static_cast<int>(i), y)) ++i;
  return i;
}

// The character the cell at (x, y) shows: a blank for a cell of one colour; none for a cell
// that shows no glyph.
std::optional<char> ReadCell(const ScreenImage& screen, int x, int y) {
  const std::vector<Area> none;
  const Page page{screen, none};
  for (const char character : kGlyphOrder) {
    if (CellShows(page, character, x, y)) return character;
  }
  return std::nullopt;
}

bool ShowsAll(const Page& page, const Lines& text, int x, int y) {
  for (std::size_t r = 0; r < text.lines.size(); ++r) {
    const std::string& line = text.lines[r];
    if (Shown(page, line, x, y + kLineSpacing * static_cast<int>(r)) != line.size()) return false;
  }
  return true;
}

// What stands of the text where the most of its anchor line does, for the message of a
// failure: the first line that is not shown in full, and how much of it is.
std::string Nearest(const Page& page, const Lines& text) {
  const std::string& anchor = text.lines[text.anchor_line];
  const std::string tail = anchor.substr(text.anchor_column);
  std::size_t best = 0;
  int best_x = 0;
  int best_y = 0;
  for (int y = 0; y + kCellHeight <= kScreenHeight; ++y) {
    for (int x = 0; x + kCellWidth <= kScreenWidth; ++x) {
      if (page.Touches(x, y)) continue;
      const std::size_t shown = Shown(page, tail, x, y);
      if (shown > best) {
        best = shown;
        best_x = x - kCellWidth * static_cast<int>(text.anchor_column);
        best_y = y - kLineSpacing * static_cast<int>(text.anchor_line);
      }
    }
  }
  if (best == 0) return "not even the first character \"" + tail.substr(0, 1) + "\"";
  for (std::size_t r = 0; r < text.lines.size(); ++r) {
    const std::string& line = text.lines[r];
    const int y = best_y + kLineSpacing * static_cast<int>(r);
    const std::size_t shown = Shown(page, line, best_x, y);
    if (shown < line.size()) {
      return "at (" + std::to_string(best_x) + "," + std::to_string(y) + ") only \"" +
             line.substr(0, shown) + "\" of line " + std::to_string(r + 1) + ", \"" + line + "\"";
    }
  }
  return "it in part";
}

}  // namespace

std::optional<Place> FindText(const ScreenImage& screen, std::string_view text,
                              const std::vector<Area>& covered) {
  const Page page{screen, covered};
  const Lines lines = Split(text);
  if (lines.empty) return std::nullopt;
  const char first = lines.lines[lines.anchor_line][lines.anchor_column];
  for (int y = 0; y + kCellHeight <= kScreenHeight; ++y) {
    for (int x = 0; x + kCellWidth <= kScreenWidth; ++x) {
      if (page.Touches(x, y) || !CellShows(page, first, x, y)) continue;
      const Place place{x - kCellWidth * static_cast<int>(lines.anchor_column),
                        y - kLineSpacing * static_cast<int>(lines.anchor_line)};
      if (ShowsAll(page, lines, place.x, place.y)) return place;
    }
  }
  return std::nullopt;
}

::testing::AssertionResult ShowsText(const ScreenImage& screen, std::string_view text,
                                     const std::vector<Area>& covered) {
  const Lines lines = Split(text);
  if (lines.empty) return ::testing::AssertionFailure() << "no text to look for";
  if (FindText(screen, text, covered)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the screen does not show \"" << text << "\"; it shows "
                                       << Nearest(Page{screen, covered}, lines);
}

::testing::AssertionResult ShowsTextAt(const ScreenImage& screen, std::string_view text, int x,
                                       int y, const std::vector<Area>& covered) {
  const Page page{screen, covered};
  const Lines lines = Split(text);
  if (lines.empty) return ::testing::AssertionFailure() << "no text to look for";
  if (ShowsAll(page, lines, x, y)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the screen does not show \"" << text << "\" at (" << x
                                       << "," << y << "); it shows " << Nearest(page, lines);
}

std::string ReadText(const ScreenImage& screen, int x, int y, int cells) {
  std::string text;
  for (int i = 0; i < cells; ++i) {
    const std::optional<char> shown = ReadCell(screen, x + kCellWidth * i, y);
    if (!shown) break;
    text += *shown;
  }
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string ReadLines(const ScreenImage& screen, int x, int y, int lines, int cells) {
  std::string text;
  for (int line = 0; line < lines && ReadCell(screen, x, y + kLineSpacing * line); ++line) {
    const std::string read = ReadText(screen, x, y + kLineSpacing * line, cells);
    if (!read.empty()) text += (text.empty() ? "" : " ") + read;
  }
  return text;
}

::testing::AssertionResult ShowsPicture(const ScreenImage& screen, int n, int x1, int y1, int x2,
                                        int y2, int xd, int yd) {
  const ScreenImage& picture = BuiltPicture(n);
  int differences = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      differences += Pixel(screen, xd + x - x1, yd + y - y1) != PixelAt(picture, x, y);
    }
  }
  if (differences == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differences << " pixels at (" << xd << "," << yd << ") differ from (" << x1 << "," << y1
         << ")-(" << x2 << "," << y2 << ") of picture " << n;
}

::testing::AssertionResult ShowsFill(const ScreenImage& screen, int x1, int y1, int x2, int y2,
                                     int colour) {
  int differences = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) differences += Pixel(screen, x, y) != colour;
  }
  if (differences == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differences << " pixels of (" << x1 << "," << y1 << ")-("
                                       << x2 << "," << y2 << ") are not colour " << colour;
}

}  // namespace parade::testing
