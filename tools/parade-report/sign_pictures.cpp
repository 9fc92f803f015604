#include "tools/parade-report/sign_pictures.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "loader/picture_loader.h"
#include "shared/directories.h"
#include "shared/host/in_place_launcher.h"
#include "shared/image/ega_palette.h"
#include "shared/screen/screen.h"

namespace parade::report {

namespace {
constexpr int kClear = -1;

// The sign's rectangle as colour numbers, row after row; kClear where the card shows through.
struct Card {
  int width = 0, height = 0;
  std::vector<int> colours;
  int& at(int x, int y) { return colours[static_cast<std::size_t>(y * width + x)]; }
  int at(int x, int y) const { return colours[static_cast<std::size_t>(y * width + x)]; }
};

// A sheet lays its signs on a card of one colour: what of it the border reaches is cleared,
// so that the sign stands on the paper. A slide's sign stands in its scene, which is kept.
Card CutCard(Platform& platform, const signs::Picture& where) {
  const signs::Rect& rect = where.rect;
  Card card{rect.x2 - rect.x1 + 1, rect.y2 - rect.y1 + 1, {}};
  card.colours.resize(static_cast<std::size_t>(card.width * card.height));
  for (int y = 0; y < card.height; ++y) {
    for (int x = 0; x < card.width; ++x)
      card.at(x, y) = platform.ReadPixel(rect.x1 + x, rect.y1 + y);
  }
  if (where.sheet->kind != signs::Sheet::Kind::kSignSheet) return card;
  const int background = card.at(0, 0);
  std::vector<std::pair<int, int>> pending;
  for (int x = 0; x < card.width; ++x)
    pending.insert(pending.end(), {{x, 0}, {x, card.height - 1}});
  for (int y = 0; y < card.height; ++y)
    pending.insert(pending.end(), {{0, y}, {card.width - 1, y}});
  while (!pending.empty()) {
    const auto [x, y] = pending.back();
    pending.pop_back();
    if (x < 0 || y < 0 || x >= card.width || y >= card.height || card.at(x, y) != background)
      continue;
    card.at(x, y) = kClear;
    pending.insert(pending.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
  }
  return card;
}

// The card's sign in the default EGA colours, cut to the pixels it covers.
Surface SurfaceOf(const Card& card) {
  int left = card.width, top = card.height, right = -1, bottom = -1;
  for (int y = 0; y < card.height; ++y) {
    for (int x = 0; x < card.width; ++x) {
      if (card.at(x, y) == kClear) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return Surface(nullptr, cairo_surface_destroy);
  Surface surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, right - left + 1, bottom - top + 1),
      cairo_surface_destroy);
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = top; y <= bottom; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + (y - top) * stride);
    for (int x = left; x <= right; ++x) {
      const int colour = card.at(x, y);
      if (colour == kClear) {
        row[x - left] = 0;
        continue;
      }
      const auto& rgb = kDefaultPalette[colour];
      row[x - left] =
          0xFF000000u | std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2];
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

constexpr std::array<InPlaceProgram, 1> kLoader = {InPlaceProgram("WDPL0", RunPictureLoader)};

ConsoleOptions QuietOptions() {
  ConsoleOptions options;
  options.fast_pacing = true;
  return options;
}

Settings QuietSettings() {
  Settings settings;
  settings.pacing = Pacing::kFast;
  return settings;
}
}  // namespace

struct SignPictures::Machine {
  Machine(const std::filesystem::path& root, const std::filesystem::path& program_directory)
      : console(Console::CreateInProcess(QuietOptions())),
        launcher(*console, root, program_directory, QuietSettings(), kLoader),
        platform(*console, launcher.host(), "parade-report") {
    platform.SetGraphicsMode(kVisiblePage, kVisiblePage);
  }

  std::unique_ptr<Console> console;
  InPlaceLauncher launcher;
  Platform platform;
};

SignPictures::SignPictures(const std::filesystem::path& root,
                           const std::filesystem::path& program_directory)
    : machine_(std::make_unique<Machine>(root, program_directory)) {}

SignPictures::~SignPictures() = default;

cairo_surface_t* SignPictures::Picture(const signs::Sign& sign) {
  if (const auto found = pictures_.find(sign.code); found != pictures_.end()) {
    return found->second.get();
  }
  Platform& platform = machine_->platform;
  const signs::Picture where = signs::PictureOf(sign);
  const std::string file =
      std::string(kPicturesDirectory) + "WDPLB" + std::to_string(where.sheet->picture) + ".EXE";
  Surface surface(nullptr, cairo_surface_destroy);
  if (platform.files().Exists(file)) {
    const signs::Rect& w = where.sheet->window;
    ShowPicture(platform, where.sheet->picture, w.x1, w.y1, w.x2, w.y2, w.x1, w.y1);
    platform.SetDrawingPage(kHiddenPage);
    const Card card = CutCard(platform, where);
    platform.SetDrawingPage(kVisiblePage);
    surface = SurfaceOf(card);
  }
  return pictures_.emplace(sign.code, std::move(surface)).first->second.get();
}

}  // namespace parade::report
