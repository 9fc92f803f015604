/*
 * Predicts how the game deals its board and gives tests the key lines, square positions and pixel
 * checks to compare with its screens. PredictDeal draws from the platform's generator started at
 * the same time as the game; the position lookups then tell where a meaning or sign lies, and
 * MoveAndOpen turns such positions into keys. The rectangles all build on SquareTop and include
 * both corners, as AllOfColour expects when it scans a shot.
 */
#include "tests/game2/game2_run.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "shared/host/native/native_launcher.h"
#include "shared/png/indexed_png.h"

namespace parade::testing {

ScreenImage Game2Run::Shot(const std::string& name) const {
  return ReadIndexedPng(shots() / (name + ".png"));
}

// The search skips the unused entry 0. A number that is not on the board gives 9, one past the
// last position.
int DealtBoard::MeaningPosition(int meaning) const {
  return static_cast<int>(std::find(meaning_at.begin() + 1, meaning_at.end(), meaning) -
                          meaning_at.begin());
}

int DealtBoard::SignPosition(int sign) const {
  return static_cast<int>(std::find(sign_at.begin() + 1, sign_at.end(), sign) - sign_at.begin());
}

DealtBoard PredictDeal(double start_seconds) {
  ConsoleOptions options;
  options.virtual_clock = true;
  const std::unique_ptr<Console> console = Console::CreateInProcess(options);
  TemporaryRoot root;
  Platform platform(*console, NativeHost(root.path(), PARADE_PROGRAM_DIRECTORY, Settings{}),
                    "test");
  platform.Randomize(start_seconds);
  // Two shuffles of 1..8, drawn in turn: for i = 1..8 a j for the meanings, then one for the
  // signs, each INT(RND * 8) + 1, swapping places i and j.
  DealtBoard board;
  for (int p = 1; p <= 8; ++p) board.meaning_at[p] = board.sign_at[p] = p;
  // Every round draws from all eight places, and i may swap with itself. Narrowing the range, or
  // shuffling all meanings before the signs, would turn the same draws into another board.
  for (int i = 1; i <= 8; ++i) {
    const int j = static_cast<int>(platform.Rnd() * 8) + 1;
    std::swap(board.meaning_at[i], board.meaning_at[j]);
    const int k = static_cast<int>(platform.Rnd() * 8) + 1;
    std::swap(board.sign_at[i], board.sign_at[k]);
  }
  return board;
}

// At most one loop runs; with from equal to to, only the space bar is left.
std::string MoveAndOpen(int from, int to) {
  std::string script;
  for (int p = from; p < to; ++p) script += "key down\n";
  for (int p = from; p > to; --p) script += "key up\n";
  return script + "key space\n";
}

// Positions 1..4 run down the left column and 5..8 down the right, 72 rows apart: 1 and 5 start at
// row 32, 4 and 8 at 248.
int SquareTop(int position) {
  return 72 * (position <= 4 ? position : position - 4) - 40;
}

// The frame lies one row outside the square, so neighbours share a row: position 1 ends at 103,
// where position 2 begins.
Rectangle MeaningFrame(int position) {
  const int y = SquareTop(position);
  return position <= 4 ? Rectangle{2, y - 1, 229, y + 71} : Rectangle{409, y - 1, 637, y + 71};
}

Rectangle SignFrame(int position) {
  const int y = SquareTop(position);
  return position <= 4 ? Rectangle{231, y - 1, 318, y + 71} : Rectangle{319, y - 1, 407, y + 71};
}

Rectangle MeaningTextArea(int position) {
  const int y = SquareTop(position);
  return position <= 4 ? Rectangle{42, y, 227, y + 70} : Rectangle{442, y, 635, y + 70};
}

Rectangle BelowFirstLine(int position) {
  Rectangle area = MeaningTextArea(position);
  area.y1 += 23;
  return area;
}

Rectangle CoveredMeaningSquare(int position) {
  const int y = SquareTop(position);
  return position <= 4 ? Rectangle{3, y, 227, y + 70} : Rectangle{410, y, 635, y + 70};
}

Rectangle SignImageAt(int position) {
  const int y = SquareTop(position);
  return position <= 4 ? Rectangle{232, y, 317, y + 70} : Rectangle{320, y, 405, y + 70};
}

std::vector<std::uint8_t> MainArea(const ScreenImage& image) {
  return {image.begin() + 29 * kScreenWidth, image.begin() + 321 * kScreenWidth};
}

int Pixel(const ScreenImage& image, int x, int y) {
  return image[static_cast<std::size_t>(y * kScreenWidth + x)];
}

bool AllOfColour(const ScreenImage& image, const Rectangle& area, int colour) {
  for (int y = area.y1; y <= area.y2; ++y) {
    for (int x = area.x1; x <= area.x2; ++x) {
      if (Pixel(image, x, y) != colour) return false;
    }
  }
  return true;
}

}  // namespace parade::testing
