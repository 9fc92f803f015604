#pragma once

#include <string>
#include <string_view>

#include "games/game6/state.h"
#include "shared/gameframe/gameframe.h"

namespace parade::game6 {

// The question of slide k (1..8).
const std::string& Questions(int k);
// The code of the sign slide k asks about.
std::string_view SlideSign(int k);

// The slides left, in the title after "Nog"; the last slide cuts "dias" to "dia".
inline constexpr TurnCounter kTurnCounter{560, 569, kSlideCount, 610, 619};

}  // namespace parade::game6
