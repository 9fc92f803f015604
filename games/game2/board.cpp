/*
 * Draws the squares of the board: covered, framed by the cursor, or turned to show a meaning or a
 * sign. A position from 1 to 8 becomes pixels through SquareTop for the row and LeftColumn for the
 * side, while the state's cell gives the number whose text or image goes there. Turning a square
 * paints its whole frame rectangle and draws on top of that. Nothing is remembered here, so
 * callers must keep screen and state in step and have the sign sheet shown first.
 */
#include <string>

#include "games/game2/game2.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade::game2 {

namespace {
// The four columns of the board, left to right.
struct Column {
  // Left and right pixel column of a covered square as passed to Fill; the frames use their own,
  // slightly wider numbers.
  int x1, x2;
};
constexpr Column kLeftMeanings{2, 227};
constexpr Column kLeftSigns{232, 317};
constexpr Column kRightSigns{320, 405};
constexpr Column kRightMeanings{410, 635};

constexpr int kSquareHeight = 70;

bool LeftColumn(int position) {
  return position <= 4;
}

// The frame rectangles of the squares, one pixel around the covered square (the left meaning
// column's frame shares its first column with the square).
void FrameRectangle(Platform& platform, int x1, int x2, int position, int colour, bool filled) {
  // Frames of neighbours in a column share a line: square 1 starts at row 32, so its frame ends at
  // 32 + 71 = 103, where the frame of square 2 (104 - 1) begins.
  const int y = SquareTop(position);
  if (filled) {
    platform.Fill(x1, y - 1, x2, y + kSquareHeight + 1, colour);
  } else {
    platform.Outline(x1, y - 1, x2, y + kSquareHeight + 1, colour);
  }
}

void MeaningFrame(Platform& platform, int position, int colour, bool filled) {
  if (LeftColumn(position)) {
    FrameRectangle(platform, 2, 229, position, colour, filled);
  } else {
    FrameRectangle(platform, 409, 637, position, colour, filled);
  }
}

void SignFrame(Platform& platform, int position, int colour, bool filled) {
  if (LeftColumn(position)) {
    FrameRectangle(platform, 231, 318, position, colour, filled);
  } else {
    FrameRectangle(platform, 319, 407, position, colour, filled);
  }
}

// A cell holds two digits, so "75" gives meaning 7 and sign 5. The cell must be filled before this
// is called.
int CellDigit(const State& state, int position, std::size_t which) {
  return state.Cells[static_cast<std::size_t>(position - 1)][which] - '0';
}
}  // namespace

int MeaningNumber(const State& state, int position) {
  return CellDigit(state, position, 0);
}
int SignNumber(const State& state, int position) {
  return CellDigit(state, position, 1);
}

int SquareTop(int position) {
  // Positions 5 to 8 fold onto rows 1 to 4: position 6 is row 2, and 72 * 2 - 40 = 104.
  const int row = LeftColumn(position) ? position : position - 4;
  return 72 * row - 40;
}

// Only an outline is drawn, so the contents of an open square survive when the cursor passes over
// it.
void FrameMeaningSquare(Platform& platform, int position, int colour) {
  SubId sub(platform, 301);
  MeaningFrame(platform, position, colour, false);
}

void FrameSignSquare(Platform& platform, int position, int colour) {
  SubId sub(platform, 302);
  SignFrame(platform, position, colour, false);
}

void TurnSignSquare(Platform& platform, const State& state, int position) {
  SubId sub(platform, 303);
  // Filling out to the frame also wipes the yellow cursor before the image is drawn.
  SignFrame(platform, position, kDarkGrey, true);
  const Column column = LeftColumn(position) ? kLeftSigns : kRightSigns;
  DrawSign(platform, SignNumber(state, position), column.x1, SquareTop(position));
}

void TurnMeaningSquare(Platform& platform, const State& state, int position) {
  SubId sub(platform, 304);
  MeaningFrame(platform, position, kDarkGrey, true);
  const int y = SquareTop(position);
  const int meaning = MeaningNumber(state, position);
  if (LeftColumn(position)) {
    DrawMeaning(platform, meaning, 2, 42, y, BlankLine::kSkip);
  } else {
    DrawMeaning(platform, meaning, 412, 442, y, BlankLine::kSkip);
  }
}

void DrawSquares(Platform& platform) {
  SubId sub(platform, 305);
  for (const Column column : {kLeftMeanings, kRightMeanings, kLeftSigns, kRightSigns}) {
    for (int row = 1; row <= 4; ++row) {
      const int y = SquareTop(row);
      platform.Fill(column.x1, y, column.x2, y + kSquareHeight, kLightGrey);
    }
  }
}

void CoverSquares(Platform& platform, int meaning_position, int sign_position) {
  // The meaning square is covered one column narrower on the left and one wider on the right
  // than it was drawn, as the board always did.
  const int meaning_y = SquareTop(meaning_position);
  if (LeftColumn(meaning_position)) {
    platform.Fill(3, meaning_y, 227, meaning_y + kSquareHeight, kLightGrey);
  } else {
    platform.Fill(410, meaning_y, 636, meaning_y + kSquareHeight, kLightGrey);
  }
  // The two positions are independent, so row and side are worked out again: meaning 2 with sign 7
  // covers rows starting at 104 and 176.
  const int sign_y = SquareTop(sign_position);
  const Column signs = LeftColumn(sign_position) ? kLeftSigns : kRightSigns;
  platform.Fill(signs.x1, sign_y, signs.x2, sign_y + kSquareHeight, kLightGrey);
}

void DrawMeaning(Platform& platform, int meaning, int x_dots, int x_text, int y,
                 BlankLine blank_line) {
  const SignRow& row = SignOf(meaning);
  SayDrawn(platform, {row.lines[0], row.lines[1], row.lines[2]});
  FontText(platform, "...", 2, x_dots, y + 1);
  FontText(platform, row.lines[0], 1, x_text, y + 1);
  for (int t = 2; t <= 3; ++t) {
    const std::string_view line = row.lines[static_cast<std::size_t>(t - 1)];
    // The first line is drawn unconditionally; a blank later one is passed over or ends the text.
    // In the present table blanks only come last, so both modes draw the same.
    if (line.find_first_not_of(' ') == std::string_view::npos) {
      if (blank_line == BlankLine::kEnds) return;
      continue;
    }
    // Lines are 22 pixels apart: the second starts at y + 23 and the third at y + 45.
    FontText(platform, line, 1, x_text, y + 22 * t - 21);
  }
}

void DrawSign(Platform& platform, int sign, int x, int y) {
  const signs::Rect r = signs::RectOf(kSheet, SignOf(sign).at);
  CopyRegion(platform, r.x1, r.y1, r.x2, r.y2, x, y);
}

}  // namespace parade::game2
