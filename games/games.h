#pragma once

#include <span>

#include "shared/machine/platform.h"

namespace parade {

// The seven stalls of the fair, each a game program run on the platform. A game's other
// routines stay inside its own folder, so two games may use the same names.
void RunGame1(Platform& platform, std::span<char* const> arguments);
void RunGame2(Platform& platform, std::span<char* const> arguments);
void RunGame3(Platform& platform, std::span<char* const> arguments);
void RunGame4(Platform& platform, std::span<char* const> arguments);
void RunGame5(Platform& platform, std::span<char* const> arguments);
void RunGame6(Platform& platform, std::span<char* const> arguments);
void RunGame7(Platform& platform, std::span<char* const> arguments);

}  // namespace parade
