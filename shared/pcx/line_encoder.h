#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace parade {

// Appends the bytes run-length encoded: a repeated byte, or one of 0xC0 or more, as a count of
// up to 63 and the byte; any other byte as itself. No run reaches past the bytes given.
void EncodeRuns(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out);

}  // namespace parade
