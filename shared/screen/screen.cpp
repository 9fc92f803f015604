/*
 * Draws the screen's frame, strips and picture-font texts, and brings pictures from the hidden
 * page to the visible one. Text is assembled glyph by glyph in a band of the hidden page and
 * pasted in one go, unless the program has put its own text routine in place. Routines that need
 * the hidden page select it and return to the visible page before they end, and the clearing
 * routines rely on that.
 */
#include "shared/screen/screen.h"

#include <string>
#include <vector>

#include "shared/directories.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {
constexpr int kStatusTextLength = 60;
// The rows of the status strip inside the frame.
constexpr int kStatusTop = 322;
constexpr int kStatusBottom = 348;
}  // namespace

void ScreenFrame(Platform& platform) {
  SubId sub(platform, 119);
  platform.SetDrawingPage(kVisiblePage);
  platform.SetShownPage(kVisiblePage);
  platform.Fill(0, 0, 639, 349, kDarkGrey);
  // Drawn after the fill, which would cover them. The clearing routines fill only the rows between
  // these lines (1 to 27, 29 to 320, 322 to 348), so the frame survives them.
  for (const int y : {0, 28, 321, 349}) platform.Line(0, y, 639, y, kYellow);
}

void ClearTitle(Platform& platform) {
  SubId sub(platform, 105);
  platform.Fill(0, 1, 639, 27, kDarkGrey);
}

void ClearMain(Platform& platform) {
  SubId sub(platform, 104);
  platform.Fill(0, 29, 639, 320, kDarkGrey);
}

void ClearStatus(Platform& platform) {
  SubId sub(platform, 103);
  platform.Fill(0, kStatusTop, 639, kStatusBottom, kDarkGrey);
}

// The old routine is saved before the body replaces it, so nested objects must end in the reverse
// order of their creation.
OwnFontText::OwnFontText(Platform& platform, FontTextRoutine routine)
    : platform_(platform), previous_(platform.program().font_text) {
  platform.program().font_text = routine;
}

OwnFontText::~OwnFontText() {
  platform_.program().font_text = previous_;
}

void FontText(Platform& platform, std::string_view text, int style, int x, int y) {
  // The program's own routine takes over completely: it is also handed empty texts, which the
  // shared path returns on.
  if (const FontTextRoutine own = platform.program().font_text) {
    own(platform, text, style, x, y);
    return;
  }
  SubId sub(platform, 108);
  if (text.empty()) return;
  // The pixel at the text's corner stands for its whole background, which must be drawn
  // beforehand. Style 2 takes the lower strip on dark grey and the upper one elsewhere; other
  // styles do the reverse.
  const bool on_grey = platform.ReadPixel(x, y) == kDarkGrey;
  const bool lower_strip = style == 2 ? on_grey : !on_grey;
  PasteFontText(platform, text, lower_strip ? kLowerGlyphStripRow : kUpperGlyphStripRow,
                kAssemblyStripRow, x, y);
}

void PasteFontText(Platform& platform, std::string_view text, int glyph_row, int assembly_row,
                   int x, int y) {
  platform.SetDrawingPage(kHiddenPage);
  const int length = static_cast<int>(text.size());
  for (int i = 1; i <= length; ++i) {
    const std::size_t position = kFontAlphabet.find(text[static_cast<std::size_t>(i - 1)]);
    if (position == std::string_view::npos) continue;  // the cell keeps what the band held
    const int k = static_cast<int>(position) + 1;
    // Glyphs lie 8 pixels apart in the strip but go into cells 10 wide: "c" is k = 3, columns 16
    // to 23, and as second character it lands at column 10. The two columns left over keep what
    // the band held, so the band has to be black there to leave no marks.
    platform.Capture(8 * k - 8, glyph_row, 8 * k - 1, glyph_row + 21);
    platform.Paste(10 * i - 10, assembly_row, PasteMode::kReplace);
  }
  // This replaces the last glyph in the image buffer with the whole line; 64 characters fill the
  // page's 640 columns.
  platform.Capture(0, assembly_row, 10 * length - 1, assembly_row + 21);
  platform.SetDrawingPage(kVisiblePage);
  // Black pixels leave the background as it is. Pasting the same image here again would remove the
  // text.
  platform.Paste(x, y, PasteMode::kExclusiveOr);
}

void CopyRegion(Platform& platform, int x1, int y1, int x2, int y2, int xd, int yd) {
  SubId sub(platform, 109);
  platform.SetDrawingPage(kHiddenPage);
  // The capture has to happen while the hidden page is selected, and the paste after the switch.
  platform.Capture(x1, y1, x2, y2);
  platform.SetDrawingPage(kVisiblePage);
  platform.Paste(xd, yd, PasteMode::kReplace);
}

void SayDrawn(Platform& platform, std::span<const std::string_view> lines) {
  std::vector<std::string> drawn(lines.size());
  std::vector<std::string_view> said(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (const char c : lines[i]) {
      if (kFontAlphabet.find(c) != std::string_view::npos) drawn[i] += c;
    }
    // The view is taken once the string is complete, since appending may move its characters. A
    // line without any drawable character stays in the list as an empty one.
    said[i] = drawn[i];
  }
  platform.Say(said);
}

void SayDrawn(Platform& platform, std::initializer_list<std::string_view> lines) {
  // The explicit span selects the overload above; passing the list on as it is would call this
  // function again.
  SayDrawn(platform, std::span<const std::string_view>(lines.begin(), lines.size()));
}

void ShowTitle(Platform& platform, std::string_view text) {
  SubId sub(platform, 123);
  // Without clearing, the exclusive-or paste would mix the new title with the old one.
  ClearTitle(platform);
  FontText(platform, text, 2, 20, 5);
  SayDrawn(platform, {text});
}

void StatusText(Platform& platform, std::string_view text) {
  SubId sub(platform, 102);
  ClearStatus(platform);
  // Sixty characters from column 20 end at column 619, inside the strip. Speech gets the same cut
  // text.
  FontText(platform, text.substr(0, kStatusTextLength), 2, 20, 326);
  SayDrawn(platform, {text.substr(0, kStatusTextLength)});
}

StatusNotice::StatusNotice(Platform& platform, std::string_view text)
    : platform_(platform),
      notice_(platform.ShowNotice(kStatusTop, kStatusBottom, kDarkGrey, kYellow, text)) {
  SayDrawn(platform, {text});
}

StatusNotice::~StatusNotice() {
  // Copying is deleted, so each notice is withdrawn once; the platform must outlive this object.
  platform_.WithdrawNotice(notice_);
}

void ClearAssemblyStrip(Platform& platform) {
  platform.SetDrawingPage(kHiddenPage);
  // Rows 284 to 305, ending just above the upper glyph strip at 306, which must stay intact.
  platform.Fill(0, kAssemblyStripRow, 639, kAssemblyStripRow + 21, kBlack);
  platform.SetDrawingPage(kVisiblePage);
}

std::string PictureCommandLine(int n, int x1, int y1, int x2, int y2, int xd, int yd) {
  std::string command = std::string(kBaseDirectory) + "WDPL0 " + kPicturesDirectory + "WDPLB" +
                        std::to_string(n) + ".EXE NP NS 0";
  // The window's corners come first, then the target point, each with a blank before it.
  for (const int number : {x1, y1, x2, y2, xd, yd}) command += " " + std::to_string(number);
  return command + ">NUL";
}

void ShowPicture(Platform& platform, int n, int x1, int y1, int x2, int y2, int xd, int yd) {
  SubId sub(platform, 128);
  platform.SetDrawingPage(kHiddenPage);
  platform.Shell(PictureCommandLine(n, x1, y1, x2, y2, xd, yd));
  platform.SetDrawingPage(kVisiblePage);
}

}  // namespace parade
