#pragma once

#include "games/game2/state.h"
#include "games/game2/tables.h"
#include "shared/machine/platform.h"

namespace parade::game2 {

int MeaningNumber(const State& state, int position);
int SignNumber(const State& state, int position);

// The top row of the squares at position p (32, 104, 176, 248): 1..4 is the left column of a
// set, 5..8 the right one, each top to bottom.
int SquareTop(int position);

// The cursor: colour 14 shows it, 8 removes it.
void FrameMeaningSquare(Platform& platform, int position, int colour);
void FrameSignSquare(Platform& platform, int position, int colour);
void TurnSignSquare(Platform& platform, const State& state, int position);
void TurnMeaningSquare(Platform& platform, const State& state, int position);
// All sixteen squares covered, without frames.
void DrawSquares(Platform& platform);
// Covers both squares of a turn that found no pair.
void CoverSquares(Platform& platform, int meaning_position, int sign_position);

// Whether a meaning ends at its first blank line or goes on to draw a later one.
enum class BlankLine { kSkip, kEnds };
// "..." at x_dots and the meaning's lines from x_text, starting at row y.
void DrawMeaning(Platform& platform, int meaning, int x_dots, int x_text, int y,
                 BlankLine blank_line);
// Copies sign k's image from the sign sheet on the hidden page to (x, y).
void DrawSign(Platform& platform, int sign, int x, int y);

// The explanation pages with their demonstration on the board.
void ExplanationPages(Platform& platform, State& state);
// After a finished game: every sign beside its meaning, one more pair at each space bar.
void ReviewPairs(Platform& platform);

}  // namespace parade::game2
