#include "loader/line_decoder.h"

#include <algorithm>

namespace parade {

namespace {

// Writes count copies of value from position on, dropping what would fall past the buffer
// (only a line shorter than a run can reach that far).
void WriteRun(LineBuffer& line, std::size_t position, std::size_t count, std::uint8_t value) {
  const std::size_t size = line.bytes.size();
  if (position >= size) return;
  std::fill_n(line.bytes.begin() + static_cast<std::ptrdiff_t>(position),
              std::min(count, size - position), value);
}

}  // namespace

bool DecodeLine(PictureFile& file, LineBuffer& line, RunCarry& carry) {
  std::size_t position = 0;
  if (carry.count > 0) {
    WriteRun(line, 0, carry.count, carry.last_byte);
    position = carry.count;
  }
  const std::size_t length = line.line_length;
  while (position < length) {
    const auto byte = file.ReadByte();
    if (!byte) return false;
    carry.last_byte = *byte;
    if (*byte >= 0xC0) {
      const std::size_t count = *byte & 0x3F;
      const auto value = file.ReadByte();
      if (!value) return false;
      carry.last_byte = *value;
      WriteRun(line, position, count, *value);
      position += count;
    } else {
      line.bytes[position] = *byte;
      ++position;
    }
  }
  carry.count = static_cast<std::uint16_t>(position - length);
  return true;
}

}  // namespace parade
