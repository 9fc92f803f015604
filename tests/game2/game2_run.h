#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/machine/screen_image.h"
#include "tests/support/program_run.h"

namespace parade::testing {

// WDSPEL2 under the harness, its screens held against the golden images of tests/game2.
class Game2Run : public ProgramRun {
 protected:
  Game2Run() : ProgramRun(PARADE_GOLDEN_DIR) {}

  ScreenImage Shot(const std::string& name) const;
};

// The board as the game deals it when started at the given seconds since midnight: the
// meaning and the sign number on each square position 1..8 (entry 0 unused).
struct DealtBoard {
  std::array<int, 9> meaning_at{};
  std::array<int, 9> sign_at{};
  int MeaningPosition(int meaning) const;
  int SignPosition(int sign) const;
};
DealtBoard PredictDeal(double start_seconds);

// The start of the default play time, 10:00:00.
inline constexpr double kDefaultStartSeconds = 36000.0;

// Script lines that move a cursor from one square to another through the positions in number
// order (down and up), ending with the space bar on the square.
std::string MoveAndOpen(int from, int to);

// The top row of the squares at a position, and the frame rectangle of each set's square.
int SquareTop(int position);
struct Rectangle {
  int x1, y1, x2, y2;
};
Rectangle MeaningFrame(int position);
Rectangle SignFrame(int position);
// Where the lines of a meaning stand on its square (x from 42 or 442), and that area below
// the first line.
Rectangle MeaningTextArea(int position);
Rectangle BelowFirstLine(int position);
// The covered squares as the board draws them; an open sign square shows its sign there.
Rectangle CoveredMeaningSquare(int position);
Rectangle SignImageAt(int position);
inline Rectangle CoveredSignSquare(int position) {
  return SignImageAt(position);
}

inline constexpr int kLightGrey = 7;
inline constexpr int kGrey = 8;
inline constexpr int kYellow = 14;

int Pixel(const ScreenImage& image, int x, int y);
// Whether every pixel of the rectangle has the colour.
bool AllOfColour(const ScreenImage& image, const Rectangle& area, int colour);
// Rows 29..320, between the title and the status strip.
std::vector<std::uint8_t> MainArea(const ScreenImage& image);

}  // namespace parade::testing
