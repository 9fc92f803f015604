/*
 * Puts letters the keyboard lacks on X keycodes that carry no symbol at all. It reads the whole
 * mapping once, gathers the missing keysyms without repeats, then hands them to the empty keycodes
 * in rising order. Keys already in use stay as they are.
 */
#include "tests/window/keyboard_mapping.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>

namespace parade::testing {

namespace {
// X's keysym for a character: Latin-1 as it is, the rest in the Unicode range.
KeySym KeySymOf(char32_t character) {
  // é (0xE9) stays 0xE9, while ő (U+0151) becomes 0x01000151.
  return character < 0x100 ? character : 0x01000000 | character;
}
}  // namespace

bool MapCharactersToKeys(const std::string& display_name, const std::vector<char32_t>& characters) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (display == nullptr) return false;
  int first = 0;
  int last = 0;
  XDisplayKeycodes(display, &first, &last);
  int per_keycode = 0;
  KeySym* mapping =
      XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &per_keycode);
  std::vector<KeySym> wanted;
  for (const char32_t character : characters) {
    const KeySym symbol = KeySymOf(character);
    if (character >= 0x80 && XKeysymToKeycode(display, symbol) == 0 &&
        std::find(wanted.begin(), wanted.end(), symbol) == wanted.end()) {
      wanted.push_back(symbol);
    }
  }
  std::size_t next = 0;
  for (int code = first; code <= last && next < wanted.size(); ++code) {
    const KeySym* symbols = mapping + (code - first) * per_keycode;
    if (!std::all_of(symbols, symbols + per_keycode, [](KeySym s) { return s == NoSymbol; })) {
      continue;
    }
    KeySym both[2] = {wanted[next], wanted[next]};  // with and without Shift
    XChangeKeyboardMapping(display, code, 2, both, 1);
    ++next;
  }
  XFree(mapping);
  // Waits until the server has handled the changes, so that a tool started after the return finds
  // the new keys.
  XSync(display, False);
  XCloseDisplay(display);
  return next == wanted.size();
}

}  // namespace parade::testing
