/*
 * Puts characters on the display in either video mode. Text mode writes pairs of character and
 * attribute into the console's text array and keeps its cursor in the console state. Graphics mode
 * draws glyphs into the four planes of the drawing page, with a cursor and colour of its own held
 * by Platform. Print picks the path by the current video mode, and PrintUsing first builds its
 * string with FormatUsing.
 */
#include <algorithm>
#include <cstring>

#include "shared/machine/console_state.h"
#include "shared/machine/platform.h"
#include "shared/textfont/text_font.h"

namespace parade {

namespace {
constexpr int kCellHeight = 14;
}  // namespace

// Rows and columns count from 1 here and from 0 in the cursors. Values out of range are clamped,
// so row 0 means the top row, and only the current mode's cursor moves.
void Platform::Locate(int row, int column) {
  row = std::clamp(row, 1, kTextRows) - 1;
  column = std::clamp(column, 1, kTextColumns) - 1;
  if (console_.state().video_mode == kTextMode) {
    console_.state().cursor_row = static_cast<std::uint8_t>(row);
    console_.state().cursor_column = static_cast<std::uint8_t>(column);
  } else {
    graphics_row_ = row;
    graphics_column_ = column;
  }
}

// Serves both modes: text_colour_ is used for drawn glyphs, the attribute's low four bits for text
// cells. The background in the high four bits is kept.
void Platform::SetTextColour(int foreground) {
  text_colour_ = foreground & 15;
  auto& state = console_.state();
  state.text_attribute =
      static_cast<std::uint8_t>((state.text_attribute & 0xF0) | (foreground & 15));
}

// The cells and the cursor stay as they were; the new attribute shows only in what is cleared or
// printed afterwards. Foreground 14 on background 1 gives 0x1E.
void Platform::SetTextMode(int foreground, int background, int border) {
  auto& state = console_.state();
  state.video_mode = kTextMode;
  state.text_attribute = static_cast<std::uint8_t>((foreground & 15) | ((background & 15) << 4));
  state.border_colour = static_cast<std::uint8_t>(border & 15);
  text_colour_ = foreground & 15;
  DisplayChanged(0);
}

void Platform::ClearScreen() {
  auto& state = console_.state();
  if (state.video_mode == kTextMode) {
    for (auto& row : state.text) {
      for (auto& cell : row) cell = {' ', state.text_attribute};
    }
    state.cursor_row = 0;
    state.cursor_column = 0;
    DisplayChanged(kTextRows * kTextColumns * 2);
  } else {
    Fill(0, 0, kScreenWidth - 1, kScreenHeight - 1, 0);
    graphics_row_ = 0;
    graphics_column_ = 0;
  }
}

void Platform::Print(std::string_view text, LineEnd end) {
  if (console_.state().video_mode == kTextMode) {
    PrintScreenText(text, end);
  } else {
    PrintGraphicsText(text, end);
  }
}

void Platform::PrintUsing(std::string_view format, std::span<const FormatValue> values,
                          LineEnd end) {
  Print(FormatUsing(format, values), end);
}

// The cursor's column is left alone, as new_line has already set it to 0.
void Platform::ScrollText() {
  auto& state = console_.state();
  std::memmove(&state.text[0], &state.text[1], sizeof(state.text[0]) * (kTextRows - 1));
  for (auto& cell : state.text[kTextRows - 1]) cell = {' ', state.text_attribute};
  state.cursor_row = kTextRows - 1;
}

// A limit of 0 means none. With 20, rows 1 to 20 are printed and the cursor then waits on row 21.
void Platform::LimitTextRows(int last_row) {
  text_row_limit_ = std::clamp(last_row, 0, kTextRows);
}

void Platform::PrintScreenText(std::string_view text, LineEnd end) {
  auto& state = console_.state();
  // Rows below the limit are left out: the cursor waits on the row after it.
  const auto left_out = [&] { return text_row_limit_ > 0 && state.cursor_row >= text_row_limit_; };
  const auto new_line = [&] {
    state.cursor_column = 0;
    if (left_out()) return;
    if (state.cursor_row + 1 < kTextRows) {
      // Under a limit nothing scrolls, even on the bottom row: the cursor just returns to that
      // row's start.
      ++state.cursor_row;
    } else if (text_row_limit_ == 0) {
      ScrollText();
    }
  };
  for (const char character : text) {
    if (left_out()) break;
    if (character == '\n') {
      new_line();
    } else if (character == '\r') {
      state.cursor_column = 0;
    } else {
      state.text[state.cursor_row][state.cursor_column] = {static_cast<std::uint8_t>(character),
                                                           state.text_attribute};
      // The row is left as soon as its last column is filled, so a full row of text ended with
      // kNewLine advances twice.
      if (++state.cursor_column >= kTextColumns) new_line();
    }
  }
  if (end == LineEnd::kNewLine) new_line();
  DisplayChanged(text.size() * 2);
}

void Platform::PrintGraphicsText(std::string_view text, LineEnd end) {
  const std::uint32_t base = kPageOffset[drawing_page_];
  auto& planes = console_.state().planes;
  const auto new_line = [&] {
    graphics_column_ = 0;
    // Graphics text does not scroll: past the bottom it goes on over the last row.
    graphics_row_ = std::min(graphics_row_ + 1, kTextRows - 1);
  };
  for (const char character : text) {
    if (character == '\n') {
      new_line();
      continue;
    }
    if (character == '\r') {
      graphics_column_ = 0;
      continue;
    }
    // A cell is one byte column wide: each plane's byte is the glyph's row where the colour
    // has that plane's bit, and blank elsewhere.
    const TextGlyph& glyph = TextFontGlyph(static_cast<unsigned char>(character));
    // At 80 bytes a row, cursor row 2 and column 5 give 2 * 14 * 80 + 5 = 2245 bytes into the
    // page.
    const std::uint32_t top =
        base +
        static_cast<std::uint32_t>(graphics_row_ * kCellHeight * kBytesPerRow + graphics_column_);
    for (int plane = 0; plane < 4; ++plane) {
      const bool ink = (text_colour_ & (1 << plane)) != 0;
      std::uint8_t* cell = &planes[plane][top];
      for (int y = 0; y < kCellHeight; ++y) cell[y * kBytesPerRow] = ink ? glyph[y] : 0;
    }
    if (++graphics_column_ >= kTextColumns) new_line();
  }
  if (end == LineEnd::kNewLine) new_line();
  DisplayChanged(text.size() * kCellHeight * 4);
}

// An & takes a string and a run of # a number, right-aligned in as many places: ### turns 42 into
// a blank and 42. A value of the wrong type is used up but prints as nothing, or as blanks for #,
// just like a missing one.
std::string FormatUsing(std::string_view format, std::span<const FormatValue> values) {
  std::string out;
  std::size_t next_value = 0;
  for (std::size_t i = 0; i < format.size();) {
    if (format[i] == '&') {
      if (next_value < values.size()) {
        if (const auto* text = std::get_if<std::string>(&values[next_value])) out += *text;
        ++next_value;
      }
      ++i;
    } else if (format[i] == '#') {
      std::size_t places = 0;
      while (i < format.size() && format[i] == '#') {
        ++places;
        ++i;
      }
      std::string digits;
      if (next_value < values.size()) {
        if (const auto* number = std::get_if<long>(&values[next_value])) {
          digits = std::to_string(*number);
        }
        ++next_value;
      }
      // A number too wide is printed whole behind a percent sign, so ### turns 1234 into %1234. A
      // minus sign takes a place too.
      if (digits.size() > places) {
        out += '%';
        out += digits;
      } else {
        out.append(places - digits.size(), ' ');
        out += digits;
      }
    } else {
      out += format[i++];
    }
  }
  return out;
}

}  // namespace parade
