/*
 * Gives screen tests a platform with a computed font and checks drawn text against that same font.
 * GlyphOf turns a character into a glyph position and GlyphInk tells which of the glyph's pixels
 * are ink. The constructor draws the font with GlyphInk into both strips of the hidden page, and
 * ExpectText uses both functions to work out the colours on the visible page. A change to the
 * pattern therefore moves drawing and expectation together.
 */
#include "tests/screen/screen_fixture.h"

#include "shared/host/native/native_launcher.h"
#include "shared/screen/screen.h"

namespace parade::testing {

namespace {
// The position in this string is the glyph's place in the strips, with the space last at 80. Code
// 0x98 stands where y would be, so GlyphOf('y') gives 0.
constexpr std::string_view kAlphabet =
    "abcdefghijklmnopqrstuvwx\x98z"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!?()+-*/=:;.,%&<> ";
}  // namespace

bool GlyphInk(int k, int column, int row) {
  // Like the real font: the space has no ink, and no glyph inks its top row, so the colour
  // under a text's corner stays the background's.
  if (k == 80 || row == 0) return false;
  // Glyph 1 at column 0, row 1 gives 42 % 7 = 0, which is ink; glyph 2 there gives 79 % 7 = 2,
  // which is not.
  return (k * 37 + column * 11 + row * 5 + column * row) % 7 < 2;
}

int GlyphOf(char character) {
  const std::size_t position = kAlphabet.find(character);
  return position == std::string_view::npos ? 0 : static_cast<int>(position) + 1;
}

RoutineTest::RoutineTest(const std::string& start_time) {
  ConsoleOptions options;
  options.virtual_clock = true;
  options.start_time_us = LocalMicroseconds(start_time);
  options.fast_pacing = true;
  options.scripted = true;
  console_ = Console::CreateInProcess(options);
  platform_ = std::make_unique<Platform>(
      *console_, NativeHost(root_.path(), PARADE_PROGRAM_DIRECTORY, Settings{}), "test");
  Platform& platform = *platform_;
  // The font must be drawn while the hidden page is the drawing page, so ScreenFrame, which
  // switches to the visible page, comes last.
  platform.SetGraphicsMode(kHiddenPage, kVisiblePage);
  platform.Fill(0, 0, 639, 349, kBlack);
  for (int k = 1; k <= 80; ++k) {
    for (int row = 0; row < 22; ++row) {
      for (int column = 0; column < 8; ++column) {
        if (!GlyphInk(k, column, row)) continue;
        // Eighty glyphs of 8 columns fill the 640 columns exactly.
        const int x = 8 * (k - 1) + column;
        platform.Fill(x, kUpperStrip + row, x, kUpperStrip + row, kUpperInk);
        platform.Fill(x, kLowerStrip + row, x, kLowerStrip + row, kLowerInk);
      }
    }
  }
  ScreenFrame(platform);
}

std::vector<std::uint8_t> RoutineTest::Snapshot(int page, int x1, int y1, int x2, int y2) const {
  std::vector<std::uint8_t> pixels;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      pixels.push_back(static_cast<std::uint8_t>(PagePixel(*console_, page, x, y)));
    }
  }
  return pixels;
}

void RoutineTest::ExpectText(std::string_view text, int strip_row, int x, int y,
                             int background) const {
  const int ink = strip_row == kUpperStrip ? kUpperInk : kLowerInk;
  int wrong = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int k = GlyphOf(text[i]);
    for (int row = 0; row < 22; ++row) {
      for (int column = 0; column < 10; ++column) {
        const bool inked = k != 0 && column < 8 && GlyphInk(k, column, row);
        // Text is combined with the background by XOR: in EGA colours, dark grey 8 with ink 6
        // gives yellow 14.
        const int expected = inked ? (background ^ ink) : background;
        const int px = x + 10 * static_cast<int>(i) + column;
        // The counter rises only on a mismatch, and at most three are reported per call.
        if (PagePixel(*console_, kVisiblePage, px, y + row) != expected && ++wrong <= 3) {
          ADD_FAILURE() << "text \"" << text << "\" character " << i << " at (" << px << ","
                        << y + row << "): " << PagePixel(*console_, kVisiblePage, px, y + row)
                        << ", expected " << expected;
        }
      }
    }
  }
}

}  // namespace parade::testing
