/*
 * Sorts key presses into the window's own toggles and the key codes meant for the console; a press
 * that is neither gives no key.
 */
#include "frontend/key_mapping.h"

#include "shared/machine/console.h"

namespace parade {

namespace {
constexpr std::uint16_t Extended(std::uint8_t scan_code) {
  return kExtendedKey | scan_code;
}
}  // namespace

bool IsFullScreenToggle(const SDL_KeyboardEvent& event) {
  const SDL_Keycode key = event.keysym.sym;
  if (key == SDLK_F11) return true;
  // KMOD_ALT holds the bits of both Alt keys, so either one will do.
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.keysym.mod & KMOD_ALT);
}

bool IsReadAloudToggle(const SDL_KeyboardEvent& event) {
  return event.keysym.sym == SDLK_F2;
}

std::optional<std::uint16_t> KeyFromKeyDown(const SDL_KeyboardEvent& event) {
  // Alt+Enter carries the same key symbol as Enter and would otherwise come out as 13.
  if (IsFullScreenToggle(event)) return std::nullopt;
  switch (event.keysym.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_ESCAPE:
      return 27;
    case SDLK_F1:
      return Extended(kF1ScanCode);
    case SDLK_UP:
      return Extended(kUpArrowScanCode);
    case SDLK_DOWN:
      return Extended(kDownArrowScanCode);
    case SDLK_LEFT:
      return Extended(kLeftArrowScanCode);
    case SDLK_RIGHT:
      return Extended(kRightArrowScanCode);
    default:
      return std::nullopt;
  }
}

}  // namespace parade
