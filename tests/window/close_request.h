#pragma once

#include <string>

namespace parade::testing {

// Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW).
bool RequestClose(const std::string& display_name, const std::string& window);

}  // namespace parade::testing
