#pragma once

#include <string>
#include <string_view>

#include "games/game7/state.h"
#include "games/game7/tables.h"
#include "shared/machine/platform.h"

namespace parade::game7 {

// The grid of twelve signs and the pole beside it.
enum class PolePlace { kUpper, kLower, kWipe };
void FrameSign(Platform& platform, int k, int colour);
void DrawPole(Platform& platform);
void DrawSignGrid(Platform& platform);
void PutOnPole(Platform& platform, int k, PolePlace place);
// The cursor's move on the grid for an arrow key; the same sign when the key does not move it.
int MovedSign(const std::string& key, int sign);

// The box text of ShowNoMatch in lines of at most 46 characters, and their number.
struct NoMatchText {
  std::string text;
  int lines = 0;
};
NoMatchText BreakNoMatch(std::string_view text);
void ShowNoMatch(Platform& platform, std::string_view text);

void ExplanationPages(Platform& platform);

}  // namespace parade::game7
