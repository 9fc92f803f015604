#pragma once

#include <string>
#include <string_view>

#include "games/game5/state.h"
#include "games/game5/tables.h"
#include "shared/machine/platform.h"

namespace parade::game5 {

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

// Step a (1..11) of sign t growing out of its centre.
void ShowGrowthStep(Platform& platform, int t, int a);
void GrowSign(Platform& platform, int t);
// Draws where the meaning of sign t stands and shows the question box over the sign.
void AskWhichSign(Platform& platform, State& state, int t);

void ExplanationPages(Platform& platform);

}  // namespace parade::game5
