#pragma once

namespace parade {

struct PixelRectangle {
  int x;
  int y;
  int width;
  int height;
};

// Where the monitor's picture lies in a window of the given size: the largest 4:3 area that
// fits, centred, holding the 640x350 screen (EGA pixels are 1.37 times as tall as wide) inside
// a narrow overscan band that shows the border colour, as the monitors of the time did.
struct ScreenPlacement {
  PixelRectangle monitor;  // the overscan band and the screen within it
  PixelRectangle screen;   // the 640x350 picture
};

ScreenPlacement PlaceScreen(int window_width, int window_height);

}  // namespace parade
