#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "shared/machine/screen_image.h"

namespace parade {

// The monitor: a resizable window titled "Wimpelparade", with the package's icon, that shows
// the console's screen at 4:3, scaled smoothly, with the border colour around it. It opens as
// large as the desktop's usable area has room for.
class ScreenWindow {
 public:
  ScreenWindow();  // throws std::runtime_error when no window can be opened
  ~ScreenWindow();
  ScreenWindow(const ScreenWindow&) = delete;
  ScreenWindow& operator=(const ScreenWindow&) = delete;

  using Palette = std::uint8_t[16][3];
  // Takes a new screen into the window and shows it.
  void Show(const ScreenImage& image, const Palette& palette, int border_colour);
  // Draws what was shown last again (after a resize or when the window was uncovered).
  void Present();
  void ToggleFullScreen();
  std::uint32_t id() const { return SDL_GetWindowID(window_); }

 private:
  void SetIcon();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::array<std::uint8_t, 3> border_{};
};

}  // namespace parade
