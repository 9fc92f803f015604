/*
 * Draws framed text boxes and has their text read aloud. A BoxLines is filled by splitting a text
 * at its slashes or by copying given lines, and its longest line sets the width. Centred boxes
 * derive their corner from that width and the line count; DrawBox then paints, speaks and letters
 * the box, emptying the BoxLines as it goes.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {
// Slot 0 stays empty so that line i sits at index i; a line count must therefore not exceed 10.
struct BoxLines {
  std::array<std::string, 11> line_table;  // lines 1..n of the box
  int width = 0;
};

void MeasureWidth(BoxLines& box) {
  std::size_t longest = 0;
  for (const std::string& line : box.line_table) longest = std::max(longest, line.size());
  // Ten pixels a character, the cell width of PasteFontText, plus a margin of 15 on each side: 12
  // characters give 150.
  box.width = 10 * static_cast<int>(longest) + 30;
}

BoxLines SplitLines(int line_count, std::string_view text) {
  BoxLines box;
  for (int i = 1; i <= line_count; ++i) {
    // The last line takes all that remains: "a/b/c" as two lines gives "a" and "b/c". With too few
    // slashes the later lines stay empty.
    const std::size_t slash = i < line_count ? text.find('/') : std::string_view::npos;
    box.line_table[static_cast<std::size_t>(i)] = std::string(text.substr(0, slash));
    text = slash == std::string_view::npos ? std::string_view{} : text.substr(slash + 1);
  }
  MeasureWidth(box);
  return box;
}

void DrawBox(Platform& platform, int x1, int y1, int line_count, int style, BoxLines& box) {
  const int x2 = x1 + box.width;
  const int y2 = y1 + 25 * line_count + 25;
  // The fill must precede the text, because FontText picks its glyphs by the colour it finds there
  // and pastes by exclusive-or.
  platform.Fill(x1 + 1, y1 + 1, x2 - 1, y2 - 1, kBlue);
  platform.Outline(x1, y1, x2, y2, kBlack);
  platform.Fill(x2, y1 + 5, x2 + 5, y2 + 5, kBlack);
  platform.Fill(x1 + 5, y2, x2 + 5, y2 + 5, kBlack);
  std::vector<std::string_view> said;
  for (int i = 1; i <= line_count; ++i) said.push_back(box.line_table[static_cast<std::size_t>(i)]);
  // Has to come before the loop below, which clears the strings these views point into.
  SayDrawn(platform, said);
  for (int i = 1; i <= line_count; ++i) {
    std::string& line = box.line_table[static_cast<std::size_t>(i)];
    FontText(platform, line, style, x1 + 15, y1 + 25 * i - 10);
    line.clear();
  }
}

void DrawCentredBox(Platform& platform, int line_count, int style, BoxLines& box) {
  const int height = 25 * line_count + 25;
  const int x1 = 320 - box.width / 2;
  // Halves go to the even neighbour, as BASIC's rounding did.
  const int y1 = static_cast<int>(std::nearbyint(175.0 - height / 2.0));
  DrawBox(platform, x1, y1, line_count, style, box);
}
}  // namespace

void CentredBox(Platform& platform, int line_count, int style, std::string_view text) {
  SubId sub(platform, 110);
  BoxLines box = SplitLines(line_count, text);
  DrawCentredBox(platform, line_count, style, box);
}

void CentredBoxOfLines(Platform& platform, int style, std::span<const std::string> lines) {
  SubId sub(platform, 110);
  BoxLines box;
  // Slot 0 is not for use, so lines past the tenth are dropped.
  const std::size_t count = std::min(lines.size(), box.line_table.size() - 1);
  std::copy_n(lines.begin(), count, box.line_table.begin() + 1);
  MeasureWidth(box);
  DrawCentredBox(platform, static_cast<int>(count), style, box);
}

void TextBox(Platform& platform, int x, int y, int line_count, int style, std::string_view text) {
  SubId sub(platform, platform.trace().text_box_sub_id);
  BoxLines box = SplitLines(line_count, text);
  DrawBox(platform, x, y, line_count, style, box);
}

}  // namespace parade
