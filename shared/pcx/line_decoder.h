#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "shared/machine/input_file.h"

namespace parade {

// The line buffer of 2 x L bytes, zero-filled when allocated; a decoded line occupies its first
// L bytes and a run that overshoots the line lands behind them. The bytes may run on past the
// buffer's length (zero, never written), so that plane bytes can be read at 80 per plane from
// any line.
struct LineBuffer {
  std::size_t line_length = 0;    // L
  std::size_t buffer_length = 0;  // 2 x L
  std::vector<std::uint8_t> bytes;
};

// What survives from one line to the next: the bytes by which the last run ran past its line,
// and the last byte read from the file.
struct RunCarry {
  std::uint16_t count = 0;
  std::uint8_t last_byte = 0;
};

// Run-length decodes one line into the buffer. False when the file ends within the line; the
// line's bytes past those decoded are then undefined (such a line is never shown).
bool DecodeLine(InputFile& file, LineBuffer& line, RunCarry& carry);

}  // namespace parade
