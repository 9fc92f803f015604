/*
 * Draws into and reads back the console's four-plane display memory, and sets the video mode,
 * pages and palette. A pixel is one bit in each plane, bit n of its colour in plane n, at byte y *
 * 80 + x / 8 from its page's base. Drawing goes to drawing_page_, which the Platform holds itself,
 * while the shown page lies in the shared state, so one page can be built while the other is seen.
 * Most changes end in DisplayChanged, which counts them, notes the change and charges pacing; the
 * raw plane writes do the first two themselves and charge nothing.
 */
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "shared/machine/console_state.h"
#include "shared/machine/platform.h"

namespace parade {

namespace {
// Colour numbers beyond 15 wrap as the display's four planes take only their low bits.
int PlaneColour(int colour) {
  return colour & 15;
}

bool OnScreen(int x, int y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

// Rounds up to whole bytes: 8 pixels take 1 byte, 9 take 2.
std::size_t RowBytes(int width) {
  return static_cast<std::size_t>((width + 7) / 8);
}

// The pixels of a byte from pixel `first` (0..7) to its end, and its first `count` (1..8).
std::uint8_t LeftMask(int first) {
  // Bit 7 is the leftmost pixel, so first = 3 gives 0x1F.
  return static_cast<std::uint8_t>(0xFF >> first);
}
std::uint8_t RightMask(int count) {
  // The cast drops the bits shifted past the byte: count = 3 gives 0xE0.
  return static_cast<std::uint8_t>(0xFF << (8 - count));
}

void MaskedStore(std::uint8_t& byte, std::uint8_t value, std::uint8_t mask) {
  byte = static_cast<std::uint8_t>((byte & ~mask) | (value & mask));
}

// The start of a pixel row of one plane of a page. Rows of the screen never wrap round.
std::uint8_t* PageRow(ConsoleState& state, int page, int plane, int y) {
  return &state.planes[plane][kPageOffset[page] + static_cast<std::uint32_t>(y * kBytesPerRow)];
}
}  // namespace

// A 4-byte header, then four plane rows for each pixel row: 10 by 3 pixels take 4 + 4 * 3 * 2 = 28
// bytes.
std::size_t Platform::CaptureSize(int width, int height) {
  return 4 + 4 * static_cast<std::size_t>(height) * RowBytes(width);
}

// Leaves display memory as it is, unlike SetVideoMode, which clears both pages.
void Platform::SetGraphicsMode(int drawing_page, int shown_page) {
  auto& state = console_.state();
  state.video_mode = kGraphicsMode;
  SetDrawingPage(drawing_page);
  SetShownPage(shown_page);
}

// The page later indexes kPageOffset unchecked, so other values must fail here.
void Platform::SetDrawingPage(int page) {
  if (page != 0 && page != 1) Fail(failure::kIllegalFunctionCall);
  drawing_page_ = page;
}

void Platform::SetShownPage(int page) {
  if (page != 0 && page != 1) Fail(failure::kIllegalFunctionCall);
  console_.state().shown_page = static_cast<std::uint8_t>(page);
  DisplayChanged(0);
}

// The caller keeps x and y on the screen and reports the change once for its whole shape. Pixel
// (10, 2) of page 0 is bit 0x20 of byte 161. Planes whose colour bit is 0 are cleared, so the old
// colour is fully replaced.
void Platform::SetPixel(std::uint32_t page_base, int x, int y, int colour) {
  const std::uint16_t offset =
      static_cast<std::uint16_t>(page_base + static_cast<std::uint32_t>(y * kBytesPerRow + x / 8));
  const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
  auto& planes = console_.state().planes;
  for (int plane = 0; plane < 4; ++plane) {
    if (colour & (1 << plane)) {
      planes[plane][offset] |= bit;
    } else {
      planes[plane][offset] &= static_cast<std::uint8_t>(~bit);
    }
  }
}

int Platform::GetPixel(std::uint32_t page_base, int x, int y) const {
  const std::uint16_t offset =
      static_cast<std::uint16_t>(page_base + static_cast<std::uint32_t>(y * kBytesPerRow + x / 8));
  const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
  const auto& planes = console_.state().planes;
  int colour = 0;
  for (int plane = 0; plane < 4; ++plane) {
    if (planes[plane][offset] & bit) colour |= 1 << plane;
  }
  return colour;
}

// Mode, page and palette changes pass 0: they count as a change but add no bytes to the pacing.
void Platform::DisplayChanged(std::size_t bytes_touched) {
  last_busy_ = std::chrono::steady_clock::now();
  console_.state().display_changes.fetch_add(1);
  console_.NoteChange();
  pacing_.Charge(bytes_touched);
}

// Two opposite corners are enough for a rectangle. This one fails where Fill and Line clip.
void Platform::CheckOnScreen(int x1, int y1, int x2, int y2) const {
  if (!OnScreen(x1, y1) || !OnScreen(x2, y2)) Fail(failure::kIllegalFunctionCall);
}

// Takes the corners in either order, both included, and clips to the screen; a rectangle wholly
// outside draws nothing and counts no change.
void Platform::Fill(int x1, int y1, int x2, int y2, int colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  y2 = std::min(y2, kScreenHeight - 1);
  if (x1 > x2 || y1 > y2) return;
  const int plane_colour = PlaneColour(colour);
  // For x 3..17, left is 0x1F in byte 0, right is 0xC0 in byte 2, and byte 1 is filled whole.
  const std::uint8_t left = LeftMask(x1 & 7);
  const std::uint8_t right = RightMask((x2 & 7) + 1);
  const int first = x1 / 8;
  const int last = x2 / 8;
  for (int plane = 0; plane < 4; ++plane) {
    const std::uint8_t value = (plane_colour & (1 << plane)) ? 0xFF : 0x00;
    std::uint8_t* row = PageRow(console_.state(), drawing_page_, plane, y1) + first;
    for (int y = y1; y <= y2; ++y, row += kBytesPerRow) {
      // Both edges fall in one byte, so only pixels in both masks may change: x 2..4 gives 0x3F &
      // 0xF8 = 0x38.
      if (first == last) {
        MaskedStore(row[0], value, left & right);
        continue;
      }
      MaskedStore(row[0], value, left);
      std::memset(row + 1, value, static_cast<std::size_t>(last - first - 1));
      MaskedStore(row[last - first], value, right);
    }
  }
  // The card writes all four planes of a byte at once.
  DisplayChanged(RowBytes(x2 - x1 + 1) * static_cast<std::size_t>(y2 - y1 + 1));
}

// Each side is a Line of its own, so an outline counts as four display changes.
void Platform::Outline(int x1, int y1, int x2, int y2, int colour) {
  Line(x1, y1, x2, y1, colour);
  Line(x1, y2, x2, y2, colour);
  Line(x1, y1, x1, y2, colour);
  Line(x2, y1, x2, y2, colour);
}

// Bresenham's line, both ends included. Points off the screen are stepped through but not drawn,
// so clipping does not alter the slope. From (0, 0) to (4, 2) it draws (0, 0), (1, 1), (2, 1), (3,
// 2) and (4, 2).
void Platform::Line(int x1, int y1, int x2, int y2, int colour) {
  const int plane_colour = PlaneColour(colour);
  const std::uint32_t base = kPageOffset[drawing_page_];
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int step_x = x1 < x2 ? 1 : -1;
  const int step_y = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  std::size_t pixels = 0;
  for (int x = x1, y = y1;;) {
    if (OnScreen(x, y)) {
      SetPixel(base, x, y, plane_colour);
      ++pixels;
    }
    if (x == x2 && y == y2) break;
    // Taken once, before error moves, so that both tests judge the same point; when both pass, the
    // step is diagonal.
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x += step_x;
    }
    if (doubled <= dx) {
      error += dx;
      y += step_y;
    }
  }
  DisplayChanged(pixels);
}

int Platform::ReadPixel(int x, int y) {
  if (!OnScreen(x, y)) return -1;
  return GetPixel(kPageOffset[drawing_page_], x, y);
}

// Stores a rectangle of the drawing page in image_buffer_ in the layout Paste reads. All checks
// come before the first write, so a failure leaves the buffer unchanged.
void Platform::Capture(int x1, int y1, int x2, int y2, std::size_t offset_bytes) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  CheckOnScreen(x1, y1, x2, y2);
  const int width = x2 - x1 + 1;
  const int height = y2 - y1 + 1;
  const std::size_t size = CaptureSize(width, height);
  if (offset_bytes + size > image_buffer_.size()) Fail(failure::kIllegalFunctionCall);

  std::uint8_t* out = image_buffer_.data() + offset_bytes;
  // Width and height go low byte first: 640 is stored as 0x80, 0x02.
  out[0] = static_cast<std::uint8_t>(width & 0xFF);
  out[1] = static_cast<std::uint8_t>(width >> 8);
  out[2] = static_cast<std::uint8_t>(height & 0xFF);
  out[3] = static_cast<std::uint8_t>(height >> 8);
  // Per plane, each stored byte is the eight screen pixels from its place, shifted to the
  // rectangle's left edge; the pixels past the width are zero.
  const std::size_t row_bytes = RowBytes(width);
  const int shift = x1 & 7;
  const std::uint8_t last_mask = RightMask((width - 1) % 8 + 1);
  for (int plane = 0; plane < 4; ++plane) {
    // The four plane rows of one pixel row lie together, so the next row of the same plane is 4 *
    // row_bytes further on.
    std::uint8_t* row = out + 4 + plane * row_bytes;
    const std::uint8_t* source = PageRow(console_.state(), drawing_page_, plane, y1) + x1 / 8;
    for (int y = 0; y < height; ++y, row += 4 * row_bytes, source += kBytesPerRow) {
      for (std::size_t i = 0; i < row_bytes; ++i) {
        // The byte after a row's last is the next row's first (or beyond the page): its bits
        // are shifted in only past the width, where they are masked off.
        row[i] = shift == 0
                     ? source[i]
                     : static_cast<std::uint8_t>(source[i] << shift | source[i + 1] >> (8 - shift));
      }
      row[row_bytes - 1] &= last_mask;
    }
  }
  // The display has not changed, so only the busy time and the pacing are updated.
  last_busy_ = std::chrono::steady_clock::now();
  pacing_.Charge(size);
}

void Platform::Paste(int x, int y, PasteMode mode, std::size_t offset_bytes) {
  // The header must lie inside the buffer before it is read; only then can the full size be worked
  // out and checked.
  if (offset_bytes + 4 > image_buffer_.size()) Fail(failure::kIllegalFunctionCall);
  const std::uint8_t* in = image_buffer_.data() + offset_bytes;
  const int width = in[0] | (in[1] << 8);
  const int height = in[2] | (in[3] << 8);
  if (width == 0 || height == 0) Fail(failure::kIllegalFunctionCall);
  const std::size_t size = CaptureSize(width, height);
  if (offset_bytes + size > image_buffer_.size()) Fail(failure::kIllegalFunctionCall);
  CheckOnScreen(x, y, x + width - 1, y + height - 1);

  // Per plane, each screen byte takes the stored bits shifted to the pixel column of x; the
  // stored pixels past the width are never drawn.
  const std::size_t row_bytes = RowBytes(width);
  const int shift = x & 7;
  // Can be one more than row_bytes: 8 pixels at x = 6 take one stored byte but straddle two on the
  // screen.
  const std::size_t screen_bytes = RowBytes(shift + width);
  const std::uint8_t first_mask = LeftMask(shift);
  const std::uint8_t last_mask = RightMask((shift + width - 1) % 8 + 1);
  for (int plane = 0; plane < 4; ++plane) {
    const std::uint8_t* row = in + 4 + plane * row_bytes;
    std::uint8_t* target = PageRow(console_.state(), drawing_page_, plane, y) + x / 8;
    for (int dy = 0; dy < height; ++dy, row += 4 * row_bytes, target += kBytesPerRow) {
      for (std::size_t i = 0; i < screen_bytes; ++i) {
        const unsigned before = i > 0 ? row[i - 1] : 0u;
        const unsigned here = i < row_bytes ? row[i] : 0u;
        // Joins two neighbouring stored bytes and keeps the low eight bits after the shift. With a
        // stored 0xFF and shift 6, the screen bytes get 0x03 and 0xFC.
        const auto value = static_cast<std::uint8_t>((before << 8 | here) >> shift);
        std::uint8_t mask = 0xFF;
        if (i == 0) mask &= first_mask;
        if (i == screen_bytes - 1) mask &= last_mask;
        if (mode == PasteMode::kExclusiveOr) {
          // Pasting the same image twice at one place restores what was there.
          target[i] ^= value & mask;
        } else {
          MaskedStore(target[i], value, mask);
        }
      }
    }
  }
  DisplayChanged(size);
}

std::uint8_t Platform::VideoMode() const {
  return console_.state().video_mode;
}

// Any mode but kGraphicsMode is handled as text.
void Platform::SetVideoMode(std::uint8_t mode) {
  auto& state = console_.state();
  state.video_mode = mode;
  if (mode == kGraphicsMode) {
    std::memset(state.planes, 0, sizeof state.planes);
    state.shown_page = 0;
    drawing_page_ = 0;
  } else {
    state.text_attribute = 0x07;
    state.border_colour = 0;
    ClearScreen();
  }
  DisplayChanged(0);
}

void Platform::WritePlaneBytes(std::uint16_t offset, const std::uint8_t plane_bytes[4]) {
  const std::uint8_t* const planes[4] = {&plane_bytes[0], &plane_bytes[1], &plane_bytes[2],
                                         &plane_bytes[3]};
  WritePlaneRow(offset, planes, 1);
}

// Copies count bytes into each plane from offset on. With offset 65530 and count 10, six bytes go
// to the end and four to offset 0.
void Platform::WritePlaneRow(std::uint16_t offset, const std::uint8_t* const plane_bytes[4],
                             std::size_t count) {
  auto& planes = console_.state().planes;
  // Display memory ends at 64 KiB and starts again at offset 0.
  const std::size_t before_end = std::min(count, std::size_t{kPlaneBytes} - offset);
  for (int plane = 0; plane < 4; ++plane) {
    std::memcpy(&planes[plane][offset], plane_bytes[plane], before_end);
  }
  if (before_end < count) {
    for (int plane = 0; plane < 4; ++plane) {
      std::memcpy(&planes[plane][0], plane_bytes[plane] + before_end, count - before_end);
    }
  }
  console_.state().display_changes.fetch_add(1, std::memory_order_relaxed);
  console_.NoteChange();
}

// Each colour holds red in its low byte, then green, then blue; the top byte is ignored.
// 0x00AA5500 gives red 0, green 0x55, blue 0xAA.
void Platform::SetPalette(const std::uint32_t colours[16]) {
  auto& palette = console_.state().palette;
  for (int entry = 0; entry < 16; ++entry) {
    palette[entry][0] = static_cast<std::uint8_t>(colours[entry] & 0xFF);
    palette[entry][1] = static_cast<std::uint8_t>((colours[entry] >> 8) & 0xFF);
    palette[entry][2] = static_cast<std::uint8_t>((colours[entry] >> 16) & 0xFF);
  }
  DisplayChanged(0);
}

}  // namespace parade
