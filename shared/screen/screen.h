#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "shared/machine/platform.h"

namespace parade {

// The visible page (1) and the hidden page (0).
inline constexpr int kVisiblePage = 1;
inline constexpr int kHiddenPage = 0;

// Colours of the screen frame.
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kRed = 4;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;

// The ij ligature of the picture font, as texts hold it.
inline constexpr char kIjLigature = '\x98';

// The order of the glyphs in the picture font's strips.
inline constexpr std::string_view kFontAlphabet =
    "abcdefghijklmnopqrstuvwx\x98z"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!?()+-*/=:;.,%&<> ";
static_assert(kFontAlphabet.size() == 80);

// The bands of the hidden page below the picture workspace.
inline constexpr int kAssemblyStripRow = 284;
inline constexpr int kUpperGlyphStripRow = 306;
inline constexpr int kLowerGlyphStripRow = 328;

// The three bands of the visible page: title strip, main area, status strip.
void ScreenFrame(Platform& platform);
void ClearTitle(Platform& platform);
void ClearMain(Platform& platform);
void ClearStatus(Platform& platform);

// Draws text in the picture font with its top-left corner at (x, y), assembled on the hidden
// page and pasted onto the visible page by exclusive-or in one operation.
void FontText(Platform& platform, std::string_view text, int style, int x, int y);
// A program whose artwork covers the assembly strip draws its texts another way (game 5);
// while its own routine is in place, every text of the shared routines goes through it.
class OwnFontText {
 public:
  OwnFontText(Platform& platform, FontTextRoutine routine);
  ~OwnFontText();  // the shared routine comes back
  OwnFontText(const OwnFontText&) = delete;
  OwnFontText& operator=(const OwnFontText&) = delete;

 private:
  Platform& platform_;
  FontTextRoutine previous_;
};
// The assembly and paste of FontText: the glyphs from the strip at glyph_row into the band at
// assembly_row of the hidden page, then by exclusive-or at (x, y) of the visible page.
void PasteFontText(Platform& platform, std::string_view text, int glyph_row, int assembly_row,
                   int x, int y);
// Copies a rectangle of the hidden page to the visible page, replacing what is there.
void CopyRegion(Platform& platform, int x1, int y1, int x2, int y2, int xd, int yd);
// Reads the lines of a text aloud as the picture font draws them: a character it has no glyph
// for is not seen, so it is not said either.
void SayDrawn(Platform& platform, std::span<const std::string_view> lines);
void SayDrawn(Platform& platform, std::initializer_list<std::string_view> lines);
void ShowTitle(Platform& platform, std::string_view text);
void StatusText(Platform& platform, std::string_view text);

// A notice in the status strip while the program waits for something outside it, in the
// machine's own text font: it uses neither the picture font nor the image buffer, so nothing
// the program keeps there changes. It is read aloud as a status text is. When it goes, the
// strip shows again what it showed.
class StatusNotice {
 public:
  StatusNotice(Platform& platform, std::string_view text);
  ~StatusNotice();
  StatusNotice(const StatusNotice&) = delete;
  StatusNotice& operator=(const StatusNotice&) = delete;

 private:
  Platform& platform_;
  Platform::Notice notice_;
};

// A framed blue box with a shadow; lines are separated by "/" and counted by the caller.
void CentredBox(Platform& platform, int line_count, int style, std::string_view text);
void TextBox(Platform& platform, int x, int y, int line_count, int style, std::string_view text);
// The same centred box of lines given one by one, for lines that hold a "/" themselves (a
// folder's path); at most ten lines of at most 61 characters fit on the screen.
void CentredBoxOfLines(Platform& platform, int style, std::span<const std::string> lines);

// Blacks out the assembly strip of the hidden page after a picture window reached into it.
void ClearAssemblyStrip(Platform& platform);

// Loads a window of picture n into the hidden page at (xd, yd) through the picture loader.
void ShowPicture(Platform& platform, int n, int x1, int y1, int x2, int y2, int xd, int yd);
// The loader's command line for that window, character for character.
std::string PictureCommandLine(int n, int x1, int y1, int x2, int y2, int xd, int yd);

}  // namespace parade
