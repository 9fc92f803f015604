#pragma once

#include <array>
#include <cstdint>

#include "shared/platform/console.h"

namespace parade {

// A screen as colour numbers 0..15, row after row.
using ScreenImage = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

// What the monitor shows: the shown page in graphics mode, or the text screen drawn with the
// text font (80x25 cells of 8x14) in text mode.
void RenderShownScreen(const ConsoleState& state, ScreenImage& image);
// One display page as it is in memory, whatever is shown.
void RenderPage(const ConsoleState& state, int page, ScreenImage& image);
void RenderTextScreen(const ConsoleState& state, ScreenImage& image);

// Everything that decides what the monitor shows: when it changes, the screen is drawn anew.
struct ShownState {
  std::uint64_t display_changes;
  std::uint8_t video_mode;
  std::uint8_t shown_page;
  std::uint8_t border_colour;
  std::uint8_t palette[16][3];

  bool operator==(const ShownState& other) const;
};
ShownState ReadShownState(const ConsoleState& state);

}  // namespace parade
