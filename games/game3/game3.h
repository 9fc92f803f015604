#pragma once

#include "games/game3/state.h"
#include "games/game3/tables.h"
#include "shared/machine/platform.h"

namespace parade::game3 {

// The machine and its reels (jackpot.cpp). Reels count from 1.
void ShowReel(Platform& platform, int reel, char letter);
void ReelFrame(Platform& platform, int reel, int colour);
void DrawJackpot(Platform& platform);
void ShowQuestion(Platform& platform, const State& state);
void SpinReels(Platform& platform, State& state);
void RevealReels(Platform& platform, State& state);
void ChooseReels(Platform& platform, State& state);
// Judges the fixed reels, counts the round right or wrong and shows its box.
void JudgeRound(Platform& platform, State& state);

// The explanation pages with their demonstration (explanation.cpp).
void ExplanationPages(Platform& platform, State& state);

}  // namespace parade::game3
