/*
 * Writes what a Console holds to disk: screens as indexed PNG files, and the text cells, clock and
 * state as text. The string builders only read the console and return text, and the writers put
 * that text or a rendered image into a file. WriteEndDump combines them into one folder. A failed
 * text write ends in an exception.
 */
#include "tools/parade-play/dumps.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "shared/machine/screen_image.h"
#include "shared/png/indexed_png.h"
#include "shared/pupilfiles/pupilfiles.h"

namespace parade {

void MakeParent(const std::filesystem::path& file) {
  const std::filesystem::path parent = file.parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent);
}

namespace {

// Does not make folders, so callers create them first. The stream is closed before it is tested
// because buffered text may reach the disk only at the close, and a failure there would otherwise
// go unnoticed.
void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void WriteScreen(const Console& console, std::optional<int> page,
                 const std::filesystem::path& file) {
  MakeParent(file);
  // A screen is 224,000 bytes: too much for the stack of a small helper.
  const auto image = std::make_unique<ScreenImage>();
  if (page) {
    RenderPage(console, *page, *image);
  } else {
    RenderShownScreen(console, *image);
  }
  WriteIndexedPng(file, *image);
}

std::string TextScreenText(const Console& console) {
  std::string text;
  for (int row = 0; row < kTextRows; ++row) {
    std::string line;
    // The text font draws only 32..126; anything else shows as a blank, and so is written.
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell cell = console.TextAt(row, column);
      line +=
          cell.character >= ' ' && cell.character <= '~' ? static_cast<char>(cell.character) : ' ';
    }
    text += WithoutTrailing(line) + '\n';
  }
  return text;
}

std::string ClockText(std::int64_t microseconds) {
  // The division drops the part below a second, which PreciseClockText adds back from the
  // remainder: 1,500,000 gives second 1 here and ".500000" there.
  const auto seconds = static_cast<std::time_t>(microseconds / 1000000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::string PreciseClockText(std::int64_t microseconds) {
  char fraction[16];
  // The zero padding keeps six digits, so 42 microseconds become ".000042" and not ".42".
  std::snprintf(fraction, sizeof fraction, ".%06lld",
                static_cast<long long>(microseconds % 1000000));
  return ClockText(microseconds) + fraction;
}

void WriteClock(const Console& console, const std::filesystem::path& file) {
  MakeParent(file);
  WriteText(file, PreciseClockText(console.NowMicroseconds()) + "\n");
}

std::string StateText(const Console& console) {
  return std::string("mode=") + (console.VideoMode() == kGraphicsMode ? "graphics" : "text") +
         "\nshown_page=" + std::to_string(console.ShownPage()) +
         "\nbeeps=" + std::to_string(console.Beeps()) +
         "\nclock=" + ClockText(console.NowMicroseconds()) + "\n";
}

void WriteEndDump(const Console& console, const std::filesystem::path& folder) {
  // Needed before the WriteText calls below; WriteScreen would make the folder for itself.
  std::filesystem::create_directories(folder);
  WriteScreen(console, std::nullopt, folder / "shown.png");
  WriteScreen(console, 0, folder / "page0.png");
  WriteScreen(console, 1, folder / "page1.png");
  WriteText(folder / "text.txt", TextScreenText(console));
  WriteText(folder / "state.txt", StateText(console));
}

}  // namespace parade
