// The class report in the page: a module of its own, which the page loads when the teacher
// asks for the report, so that the programs' module stays small. The page copies the class's
// files and the pictures into /parade here; the report is read from them by the same C++ as
// parade-report's, its page written as HTML, the signs' cards cut by the same loader.
#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "loader/sign_cards.h"
#include "shared/classreport/class_csv.h"
#include "shared/classreport/class_reading.h"
#include "shared/host/in_place_launcher.h"
#include "shared/image/ega_palette.h"
#include "web/report_html.h"

namespace parade {
namespace {

constexpr const char* kRoot = "/parade";

struct Made {
  std::string html;
  std::string csv;
  std::vector<std::optional<SignCard>> cards;
  std::vector<std::uint8_t> card_pixels;
};
Made made;

}  // namespace
}  // namespace parade

using parade::made;

extern "C" {

// Reads the class in /parade on a clock that starts at the page's time (milliseconds since the
// epoch) and makes the report; returns its page, or "" when it could not be made.
EMSCRIPTEN_KEEPALIVE const char* classreport_make(double now_milliseconds) {
  made = {};
  try {
    parade::ConsoleOptions options;
    options.fast_pacing = true;
    options.virtual_clock = true;
    options.start_time_us = static_cast<std::int64_t>(now_milliseconds * 1000);
    const auto console = parade::Console::CreateInProcess(options);
    parade::InPlaceLauncher launcher(*console, parade::kRoot, "/", parade::Settings{}, {});
    parade::Platform platform(*console, launcher.host(), "parade-report");
    const parade::classreport::ClassReport report = parade::classreport::ReadClassReport(platform);
    made.html = parade::page::ReportHtml(report);
    made.csv = parade::classreport::ClassCsv(report);
    parade::SignCards cards(parade::kRoot, "/");
    for (const parade::signs::Sign& sign : parade::signs::kSigns) {
      made.cards.push_back(cards.Cut(sign));
    }
  } catch (...) {
    made = {};
  }
  return made.html.c_str();
}

// The report as CSV, for a spreadsheet.
EMSCRIPTEN_KEEPALIVE const char* classreport_csv() {
  return made.csv.c_str();
}

// The card of the sign at the catalogue's place in the default EGA colours: its width and
// height as two 32-bit numbers, then red, green, blue and alpha for each pixel; 0 for none.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* classreport_card(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= made.cards.size()) return nullptr;
  const std::optional<parade::SignCard>& card = made.cards[static_cast<std::size_t>(index)];
  if (!card) return nullptr;
  std::vector<std::uint8_t>& pixels = made.card_pixels;
  pixels.assign(8, 0);
  const std::int32_t size[2] = {card->width, card->height};
  std::memcpy(pixels.data(), size, sizeof size);
  for (const int colour : card->colours) {
    if (colour == parade::SignCard::kClear) {
      pixels.insert(pixels.end(), {0, 0, 0, 0});
      continue;
    }
    const auto& rgb = parade::kDefaultPalette[colour];
    pixels.insert(pixels.end(), {rgb[0], rgb[1], rgb[2], 255});
  }
  return pixels.data();
}

}  // extern "C"
