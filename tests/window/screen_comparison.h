#pragma once

#include <string>

#include "shared/machine/screen_image.h"
#include "tests/window/session_processes.h"

namespace parade::testing {

// Holds a screenshot of the window against a screen as the window scales it: every pixel of
// the screen whose neighbours share its colour must show that colour at its place in the
// window, whatever the smoothing of the scaling does to the edges between colours.
struct Comparison {
  int compared = 0;
  int different = 0;
  std::string first_difference;
};
Comparison CompareWithGolden(const Screenshot& shot, const ScreenImage& golden);

}  // namespace parade::testing
