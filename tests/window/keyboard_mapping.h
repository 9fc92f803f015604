#pragma once

#include <string>
#include <vector>

namespace parade::testing {

// Gives each character a key of its own on the X display's keyboard, as a keyboard with those
// letters has: xdotool then types them with those keys instead of lending itself a key for the
// moment of each, which a window reading its events late can find given back already. True
// when the keyboard had keys enough.
bool MapCharactersToKeys(const std::string& display_name, const std::vector<char32_t>& characters);

}  // namespace parade::testing
