#pragma once

#include "games/game1/state.h"
#include "games/game1/tables.h"
#include "shared/gameframe/gameframe.h"
#include "shared/machine/platform.h"

namespace parade::game1 {

// The board.
void DrawCellFrame(Platform& platform, int p, int colour);
void HideCard(Platform& platform, int p);
void ShowCard(Platform& platform, const State& state, int p);
void DrawBoard(Platform& platform, const State& state);
// The sign of a found pair beside its question or its answer, in a frame with a shadow.
void ShowFramedSign(Platform& platform, const SignRow& sign, int y);

void ExplanationPages(Platform& platform, const State& state);

// The question after a found pair and its feedback, up to the space bar.
void MeaningQuestion(Platform& platform, const GameProgram& program, State& state,
                     const SignRow& sign);

}  // namespace parade::game1
