#pragma once

#include <string_view>

namespace parade {

// Writes every byte to the descriptor, or fails with the number for the host's error.
void WriteAll(int descriptor, std::string_view bytes);

}  // namespace parade
