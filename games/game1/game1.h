#pragma once

#include <span>
#include <string>

#include "games/game1/signs.h"
#include "games/games.h"
#include "shared/gameframe/gameframe.h"
#include "shared/machine/platform.h"

namespace parade::game1 {

// Game 1 "Pas op...": pairs of warning signs on 24 cards, 6 columns by 4 rows.
struct Game1State {
  GameProgram program;
  std::string Board;  // card p holds sign letter Board[p - 1]
  std::string Found;  // "1" for a card of a found pair; empty until play begins
  int Cursor1 = 1;    // cards 1..24
  int Cursor2 = 1;
  int Turns = 1;
  int Correct = 0;
  int Wrong = 0;
  int AnswerPos = 1;  // the line of the right meaning, 1..4
};

// The board.
void DrawCellFrame(Platform& platform, int p, int colour);
void HideCard(Platform& platform, int p);
void ShowCard(Platform& platform, const Game1State& state, int p);
void DrawBoard(Platform& platform, const Game1State& state);
void ShowTurns(Platform& platform, int n);
// The sign of a found pair beside its question or its answer, in a frame with a shadow.
void ShowFramedSign(Platform& platform, const Sign& sign, int y);

void ExplanationPages(Platform& platform, const Game1State& state);

// The question after a found pair and its feedback, up to the space bar.
void MeaningQuestion(Platform& platform, Game1State& state, const Sign& sign);

}  // namespace parade::game1
