#pragma once

#include <span>

#include "shared/machine/platform.h"

namespace parade {

// The seven stalls of the fair, each a game program run on the platform. Every program can be
// linked into one executable (the web page's module, the tests), so each game keeps all its
// own names in its namespace parade::gameN; these are the only names it shares.
void RunGame1(Platform& platform, std::span<char* const> arguments);
void RunGame2(Platform& platform, std::span<char* const> arguments);
void RunGame3(Platform& platform, std::span<char* const> arguments);
void RunGame4(Platform& platform, std::span<char* const> arguments);
void RunGame5(Platform& platform, std::span<char* const> arguments);
void RunGame6(Platform& platform, std::span<char* const> arguments);
void RunGame7(Platform& platform, std::span<char* const> arguments);

}  // namespace parade
