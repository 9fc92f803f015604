/*
 * Draws the cards and signs of the game, with places numbered from 1, row by row. The drawing
 * functions get their rectangle from CellOf and keep nothing themselves: what is open or closed
 * comes from the state passed in.
 */
#include "games/game1/game1.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade::game1 {

namespace {
struct Cell {
  int left, top;  // of the frame rectangle, which is 100 x 73 pixels
};

// For p = 8, r is 1 and c is 2, which gives left 119 and top 104. The steps of 99 and 72 are one
// less than the frame's size, so neighbouring frames share a line.
Cell CellOf(int p) {
  const int r = (p - 1) / 6;
  const int c = p - 6 * r;
  return {99 * c - 79, 72 * r + 32};
}

// The question image is the sign's rectangle on the sheet; the card image leaves out its last
// row.
constexpr int kCardHeight = 72;
constexpr int kQuestionHeight = 73;
void CopySign(Platform& platform, const SignRow& sign, int height, int xd, int yd) {
  const signs::Rect r = signs::RectOf(kSheet, sign.at);
  CopyRegion(platform, r.x1, r.y1, r.x2, r.y1 + height - 1, xd, yd);
}
}  // namespace

void DrawCellFrame(Platform& platform, int p, int colour) {
  SubId sub(platform, 401);
  const Cell cell = CellOf(p);
  platform.Outline(cell.left, cell.top, cell.left + 99, cell.top + 72, colour);
}

// Fills over the frame lines too, so the frame has to be drawn again afterwards.
void HideCard(Platform& platform, int p) {
  SubId sub(platform, 402);
  const Cell cell = CellOf(p);
  platform.Fill(cell.left, cell.top, cell.left + 99, cell.top + 72, kLightGrey);
}

void ShowCard(Platform& platform, const State& state, int p) {
  SubId sub(platform, 403);
  const Cell cell = CellOf(p);
  CopySign(platform, SignByLetter(state.Board[static_cast<std::size_t>(p - 1)]), kCardHeight,
           cell.left + 1, cell.top);
  platform.Fill(cell.left + 98, cell.top, cell.left + 98, cell.top + 71, kDarkGrey);
}

void DrawBoard(Platform& platform, const State& state) {
  SubId sub(platform, 404);
  for (int row = 1; row <= 4; ++row) {
    for (int column = 1; column <= 6; ++column) {
      const int p = 6 * row + column - 6;
      const auto i = static_cast<std::size_t>(p - 1);
      // The size test lets an empty Found count as a board of closed cards.
      if (i < state.Found.size() && state.Found[i] == '1') {
        ShowCard(platform, state, p);
      } else {
        const Cell cell = CellOf(p);
        platform.Fill(cell.left + 1, cell.top + 1, cell.left + 98, cell.top + 71, kLightGrey);
      }
    }
  }
}

void ShowFramedSign(Platform& platform, const SignRow& sign, int y) {
  CopySign(platform, sign, kQuestionHeight, 272, y);
  platform.Outline(271, y, 370, y + 72, kBlack);
  platform.Outline(271, y, 369, y + 72, kBlack);
  // The shadow: two rows below and two columns to the right, shifted two pixels from the frame's
  // corner.
  platform.Outline(273, y + 73, 370, y + 74, kBlack);
  platform.Outline(371, y + 2, 372, y + 74, kBlack);
}

}  // namespace parade::game1
