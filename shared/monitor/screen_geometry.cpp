/*
 * Fits the monitor into a window by one scale, taken from the tighter direction, and halves the
 * space left over to centre it.
 */
#include "shared/monitor/screen_geometry.h"

#include <algorithm>
#include <cmath>

namespace parade {

namespace {
// The monitor in units of a 4:3 area of 672x504, the 640x480 screen inside it.
constexpr double kMonitorWidth = 672;
constexpr double kMonitorHeight = 504;
constexpr double kBandWidth = 16;
constexpr double kBandHeight = 12;

int Round(double value) {
  return static_cast<int>(std::lround(value));
}
}  // namespace

ScreenPlacement PlaceScreen(int window_width, int window_height) {
  const double scale = std::min(window_width / kMonitorWidth, window_height / kMonitorHeight);
  const double left = (window_width - kMonitorWidth * scale) / 2;
  const double top = (window_height - kMonitorHeight * scale) / 2;
  ScreenPlacement placement{};
  placement.monitor = {Round(left), Round(top), Round(kMonitorWidth * scale),
                       Round(kMonitorHeight * scale)};
  // The screen's edges are rounded first and its size is their difference, so no rounding error
  // adds up. A 1920x1080 window has scale 2.143 and left 240: the edges 274.3 and 1645.7 become
  // 274 and 1646, a width of 1372.
  const int screen_left = Round(left + kBandWidth * scale);
  const int screen_top = Round(top + kBandHeight * scale);
  placement.screen = {screen_left, screen_top,
                      Round(left + (kMonitorWidth - kBandWidth) * scale) - screen_left,
                      Round(top + (kMonitorHeight - kBandHeight) * scale) - screen_top};
  return placement;
}

}  // namespace parade
