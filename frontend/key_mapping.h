#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace parade {

// The DOS keys of the keys that type no character: Enter, Backspace, Esc, F1 and the arrows
// (an extended key is kExtendedKey + its scan code). Characters come from the text events, so
// that the keyboard layout and Shift are the host's and no key arrives twice.
std::optional<std::uint16_t> KeyFromKeyDown(const SDL_KeyboardEvent& event);

// Alt+Enter and F11 switch between a window and the full screen.
bool IsFullScreenToggle(const SDL_KeyboardEvent& event);
// F2 turns reading aloud on or off; the programs never see it.
bool IsReadAloudToggle(const SDL_KeyboardEvent& event);

}  // namespace parade
