#include "loader/line_decoder.h"

#include <algorithm>

namespace parade {

bool DecodeLine(InputFile& file, LineBuffer& line, RunCarry& carry) {
  // Locals throughout: stores of bytes could alias any member, and this loop is the loader's time.
  std::uint8_t* const buffer = line.bytes.data();
  const std::size_t buffer_length = line.buffer_length;
  const std::size_t length = line.line_length;
  // A run that would pass the end of the buffer (only a line shorter than a run) is cut there.
  const auto write_run = [&](std::size_t position, std::size_t count, std::uint8_t value) {
    if (position < buffer_length) {
      std::fill_n(buffer + position, std::min(count, buffer_length - position), value);
    }
  };

  std::uint8_t last_byte = carry.last_byte;
  std::size_t position = 0;
  if (carry.count > 0) {
    write_run(0, carry.count, last_byte);
    position = carry.count;
  }

  std::span<const std::uint8_t> block = file.Buffered();
  const std::uint8_t* next = block.data();
  const std::uint8_t* end = next + block.size();
  const auto read = [&](std::uint8_t& byte) {
    if (next == end) {
      file.Take(block.size());
      block = file.Buffered();
      next = block.data();
      end = next + block.size();
      if (next == end) return false;
    }
    byte = *next++;
    last_byte = byte;
    return true;
  };

  bool complete = true;
  std::uint8_t byte = 0;
  while (position < length) {
    if (!read(byte)) {
      complete = false;
      break;
    }
    if (byte >= 0xC0) {
      const std::size_t count = byte & 0x3F;
      if (!read(byte)) {
        complete = false;
        break;
      }
      write_run(position, count, byte);
      position += count;
    } else {
      buffer[position++] = byte;
    }
  }
  file.Take(static_cast<std::size_t>(next - block.data()));
  carry.last_byte = last_byte;
  if (complete) carry.count = static_cast<std::uint16_t>(position - length);
  return complete;
}

}  // namespace parade
