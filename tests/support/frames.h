#pragma once

#include <string>
#include <vector>

#include "shared/host/in_place_launcher.h"
#include "shared/machine/screen_image.h"
#include "tests/support/program_run.h"

namespace parade::testing {

// A game program run in this process as a pupil plays it on its own, from the screen as the
// main program leaves it before a game (the picture loader in place too): the characters of
// `keys` one at each wait point, and the session ended at the wait point after the last. Returns
// the frames filmed of it (PictureConsole::FilmFrames): what the game shows between the wait
// points too, while it delays or animates.
std::vector<ScreenImage> Frames(const InPlaceProgram& game, const std::string& keys,
                                const std::string& time = kDefaultPlayTime);

// Whether the screens show the texts in this order (several may stand on one screen).
::testing::AssertionResult ShownInTurn(const std::vector<ScreenImage>& screens,
                                       const std::vector<std::string>& texts);

}  // namespace parade::testing
