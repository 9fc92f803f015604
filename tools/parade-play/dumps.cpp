#include "tools/parade-play/dumps.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "shared/platform/screen_image.h"
#include "tools/parade-play/indexed_png.h"

namespace parade {

namespace {

void MakeParent(const std::filesystem::path& file) {
  const std::filesystem::path parent = file.parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent);
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void WriteScreen(const ConsoleState& state, std::optional<int> page,
                 const std::filesystem::path& file) {
  MakeParent(file);
  // A screen is 224,000 bytes: too much for the stack of a small helper.
  const auto image = std::make_unique<ScreenImage>();
  if (page) {
    RenderPage(state, *page, *image);
  } else {
    RenderShownScreen(state, *image);
  }
  WriteIndexedPng(file, *image);
}

std::string TextScreenText(const ConsoleState& state) {
  std::string text;
  for (const auto& row : state.text) {
    std::string line;
    // The text font draws only 32..126; anything else shows as a blank, and so is written.
    for (const TextCell& cell : row) {
      line +=
          cell.character >= ' ' && cell.character <= '~' ? static_cast<char>(cell.character) : ' ';
    }
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + '\n';
  }
  return text;
}

std::string ClockText(std::int64_t microseconds) {
  const auto seconds = static_cast<std::time_t>(microseconds / 1000000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

void WriteClock(const Console& console, const std::filesystem::path& file) {
  const std::int64_t now = console.NowMicroseconds();
  char fraction[16];
  std::snprintf(fraction, sizeof fraction, ".%06lld\n", static_cast<long long>(now % 1000000));
  MakeParent(file);
  WriteText(file, ClockText(now) + fraction);
}

std::string StateText(const Console& console) {
  const ConsoleState& state = console.state();
  return std::string("mode=") + (state.video_mode == kGraphicsMode ? "graphics" : "text") +
         "\nshown_page=" + std::to_string(state.shown_page) +
         "\nbeeps=" + std::to_string(state.beeps.load()) +
         "\nclock=" + ClockText(console.NowMicroseconds()) + "\n";
}

void WriteEndDump(const Console& console, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const ConsoleState& state = console.state();
  WriteScreen(state, std::nullopt, folder / "shown.png");
  WriteScreen(state, 0, folder / "page0.png");
  WriteScreen(state, 1, folder / "page1.png");
  WriteText(folder / "text.txt", TextScreenText(state));
  WriteText(folder / "state.txt", StateText(console));
}

}  // namespace parade
