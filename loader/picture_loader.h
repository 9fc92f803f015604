#pragma once

#include <cstdint>
#include <span>

#include "shared/host/in_place_launcher.h"
#include "shared/machine/platform.h"
#include "shared/pcx/line_decoder.h"

namespace parade {

// The state of one run of the loader.
struct LoaderState {
  // The window of the picture, both ends included.
  std::uint16_t x_start = 0;
  std::uint16_t y_start = 0;
  std::uint16_t x_end = 0;
  std::uint16_t y_end = 0;
  std::uint16_t destination = 0;  // byte offset into display memory
  std::uint8_t invert = 0;
  LineBuffer line;
  RunCarry carry;
  std::uint8_t saved_video_mode = 0;
  std::uint32_t palette[16] = {};
};

// Exit status when the line buffer cannot be had.
inline constexpr int kAbnormalTermination = 3;

// WDPL0: writes a window of a PCX picture of four bit planes into a display page. The arguments
// are those after the program name; messages go to standard output. Returns the exit status.
int RunPictureLoader(Platform& platform, std::span<char* const> arguments);
// The loader as the programs that show pictures carry it.
inline constexpr InPlaceProgram kCarriedLoader[] = {{"WDPL0", RunPictureLoader}};

// The byte columns of the window of one decoded line to display memory at the destination.
void WritePlaneBytes(Platform& platform, const LoaderState& state);

}  // namespace parade
