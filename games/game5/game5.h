#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "games/game5/sign_table.h"
#include "games/games.h"
#include "shared/gameframe/gameframe.h"
#include "shared/machine/platform.h"

namespace parade {

// Game 5, "Overhoring": a test of 22 signs, each growing out of its centre and then asked
namespace game5 {

struct OverHoorState {
  GameProgram program;
  // Row t - 1 holds the choices of sign t; asking a sign moves its meaning to where the
  // answer was drawn.
  std::array<std::array<std::string, 4>, kSignCount> choices;
  int turn = 0;
  int answer_number = 0;  // 1..4: where the meaning stands in the current question
  int correct = 0;
  int wrong = 0;
};

// This program's picture font: its sign sheet covers the assembly strip, so it assembles in
// the upper glyph strip, always from the lower one. Every text of the program goes through it
// while it is in place (OwnFontText).
void FontText(Platform& platform, std::string_view text, int style, int x, int y);
// This program's numbering of the text box (112) and the key wait (111) in the error trace.
void UseOwnNumbering(Platform& platform);
// Puts the assembly strip and both glyph strips of picture 1 back on the hidden page.
void RestorePictureFont(Platform& platform);

// "Kies 1, 2, 3 of 4....."; removes the question box and the sign and returns the digit.
std::string ChooseKey(Platform& platform);
// The remaining turns in the title; the last one cuts "beurten" to "beurt".
void ShowTurns(Platform& platform, int n);

// Step a (1..11) of sign t growing out of its centre.
void ShowGrowthStep(Platform& platform, int t, int a);
void GrowSign(Platform& platform, int t);
// Draws where the meaning of sign t stands and shows the question box over the sign.
void AskWhichSign(Platform& platform, OverHoorState& state, int t);

}  // namespace game5
}  // namespace parade
