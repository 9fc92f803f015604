#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "shared/host/in_place_launcher.h"
#include "shared/machine/platform.h"
#include "shared/machine/screen_image.h"
#include "tests/support/platform_fixture.h"

namespace parade::testing {

// An in-process console, scripted and on a virtual clock, with windows of the built pictures on
// the hidden page (the picture font of picture 1 from the start) and the screen frame on the
// visible page, for running the games' routines as the programs would.
class PictureConsole {
 public:
  PictureConsole();
  // The same from the local time "YYYY-MM-DD HH:MM:SS", paced as a PC of the time, with the
  // built pictures in the root, whose platform starts the programs of the table in this process.
  PictureConsole(std::span<const InPlaceProgram> programs, const std::string& start_time);
  // Rows y1..y2 of picture n onto the same rows of the hidden page.
  void LoadRows(int n, int y1, int y2);
  Platform& platform() { return *platform_; }
  Console& console() { return *console_; }
  ScreenImage Visible() const;
  ScreenImage Hidden() const;

  // From now on films the visible page at 50 frames a second of the virtual clock, keeping a
  // frame when the display changed since the last one kept: what a routine shows between the
  // wait points too, while it delays or animates.
  void FilmFrames();
  const std::vector<ScreenImage>& frames() const { return frames_; }

 private:
  // The screen as the main program leaves it before a game.
  void FrameTheScreen();

  TemporaryRoot root_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<InPlaceLauncher> launcher_;
  std::unique_ptr<Platform> platform_;
  std::vector<ScreenImage> frames_;
};

}  // namespace parade::testing
