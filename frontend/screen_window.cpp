/*
 * Shows the console's picture in an SDL window. Show turns colour numbers into pixels of a
 * streaming texture and keeps the border colour; Present paints from those two alone, so a resize
 * or a full-screen switch needs no new image. Present works out the layout afresh on each call, so
 * no size is kept between calls. Window, renderer and texture are made in that order, as each
 * needs the one before, and are destroyed in reverse.
 */
#include "frontend/screen_window.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "shared/monitor/screen_geometry.h"
#include "window_icon_pixels.h"

namespace parade {

namespace {
// Without the display's usable bounds the window opens at one and a half times 640x480.
constexpr int kOpeningWidth = 1008;
// The picture takes 960x720 of the opening size; the other 48 and 36 pixels are room for the
// border.
constexpr int kOpeningHeight = 756;
// The usable bounds leave out the desktop's panels but not the window's own frame and title
// bar: a window of nine tenths of them fits with its frame.
constexpr int kShareOfUsableBounds = 90;

std::runtime_error SdlFailure(const char* what) {
  return std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

SDL_Rect ToSdl(const PixelRectangle& rectangle) {
  return {rectangle.x, rectangle.y, rectangle.width, rectangle.height};
}
}  // namespace

ScreenWindow::ScreenWindow() {
  // Only a desktop's display will do: SDL's other drivers would run the window unseen.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
    const char* x11 = std::getenv("DISPLAY");
    // A DISPLAY that is set but empty counts as no X server. The hint must come before SDL's video
    // starts, which is when the driver is chosen.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 != nullptr && *x11 != '\0' ? "x11" : "wayland");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw SdlFailure("het venster kan niet open");
  // SDL looks at this when a texture is created, so it has to precede SDL_CreateTexture.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  int width = kOpeningWidth;
  int height = kOpeningHeight;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // Usable bounds of 1920x1040 give PlaceScreen 1728x936 to fill; the window takes the size of
    // the monitor placed in it.
    const PixelRectangle fits =
        PlaceScreen(usable.w * kShareOfUsableBounds / 100, usable.h * kShareOfUsableBounds / 100)
            .monitor;
    width = fits.width;
    height = fits.height;
  }
  window_ = SDL_CreateWindow("Wimpelparade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) throw SdlFailure("geen venster");
  SetIcon();
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) throw SdlFailure("geen tekenaar");
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kScreenWidth, kScreenHeight);
  if (texture_ == nullptr) throw SdlFailure("geen beeld");
  // A third of the opening size each way, so of the same 4:3 shape.
  SDL_SetWindowMinimumSize(window_, 336, 252);
}

ScreenWindow::~ScreenWindow() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void ScreenWindow::Show(const ScreenImage& image, const Palette& palette, int border_colour) {
  std::uint32_t colours[16];
  for (int entry = 0; entry < 16; ++entry) {
    // Opaque ARGB: an entry of 170, 85, 0 becomes 0xFFAA5500.
    colours[entry] = 0xFF000000u | std::uint32_t{palette[entry][0]} << 16 |
                     std::uint32_t{palette[entry][1]} << 8 | palette[entry][2];
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    for (int y = 0; y < kScreenHeight; ++y) {
      // The pitch counts bytes and may exceed four times the width, so the row's start is found in
      // bytes before the cast.
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
      const std::uint8_t* in = &image[static_cast<std::size_t>(y * kScreenWidth)];
      // The mask keeps the index within the 16 colours: a byte of 0x1F reads entry 15.
      for (int x = 0; x < kScreenWidth; ++x) row[x] = colours[in[x] & 15];
    }
    SDL_UnlockTexture(texture_);
  }
  std::memcpy(border_.data(), palette[border_colour & 15], border_.size());
  Present();
}

void ScreenWindow::Present() {
  int width = 0;
  int height = 0;
  // On a high-density display the output can have more pixels than the window's own size tells, so
  // the renderer is asked.
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const ScreenPlacement placement = PlaceScreen(width, height);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect monitor = ToSdl(placement.monitor);
  SDL_SetRenderDrawColor(renderer_, border_[0], border_[1], border_[2], 255);
  SDL_RenderFillRect(renderer_, &monitor);
  const SDL_Rect screen = ToSdl(placement.screen);
  SDL_RenderCopy(renderer_, texture_, nullptr, &screen);
  SDL_RenderPresent(renderer_);
}

void ScreenWindow::ToggleFullScreen() {
  // Asked of the window rather than kept in a field, so there is no second copy to fall out of
  // step.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Present();
}

void ScreenWindow::SetIcon() {
  // The surface borrows the constant array and does not free it. SDL_SetWindowIcon makes its own
  // copy, so the surface can go right after.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(kWindowIconPixels), kWindowIconSize, kWindowIconSize, 32,
      kWindowIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;  // a window without its icon still works
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

}  // namespace parade
