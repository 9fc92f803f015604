/*
 * Packs bytes greedily, taking the longest run of equal bytes each time.
 */
#include "shared/pcx/line_encoder.h"

namespace parade {

namespace {
constexpr std::size_t kLongestRun = 0x3F;
}  // namespace

void EncodeRuns(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& out) {
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = start + 1;
    while (end < bytes.size() && bytes[end] == bytes[start] && end - start < kLongestRun) ++end;
    const std::size_t length = end - start;
    // A lone 0xC5 would read as a count, so it becomes 0xC1 0xC5; a lone 0x41 stays one byte.
    if (length > 1 || bytes[start] >= 0xC0) out.push_back(static_cast<std::uint8_t>(0xC0 | length));
    out.push_back(bytes[start]);
    start = end;
  }
}

}  // namespace parade
