#pragma once

#include <memory>

#include "shared/machine/platform.h"

namespace parade {

// Leaves the console as the main program leaves it before it starts a game: the screen frame
// on page 1, the picture font (rows 280..349 of picture 1) on page 0, and the hand-off naming
// the pupil in a session place of its own, with the pupil as the register holds it (when it
// does). The platform returned holds that place for as long as it lives. Throws
// std::runtime_error when the loader or picture 1 is missing and PlatformFailure when a step
// fails.
std::unique_ptr<Platform> PrepareGame(Console& console, const Platform::Host& host, int pupil);

}  // namespace parade
