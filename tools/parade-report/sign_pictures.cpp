#include "tools/parade-report/sign_pictures.h"

#include <array>
#include <cstdint>

#include "loader/picture_loader.h"
#include "shared/directories.h"
#include "shared/host/in_place_launcher.h"
#include "shared/image/ega_palette.h"
#include "shared/screen/screen.h"

namespace parade::report {

namespace {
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
  const signs::Rect& rect = where.rect;
  const std::string file =
      std::string(kPicturesDirectory) + "WDPLB" + std::to_string(where.sheet->picture) + ".EXE";
  Surface surface(nullptr, cairo_surface_destroy);
  if (platform.files().Exists(file)) {
    const signs::Rect& w = where.sheet->window;
    ShowPicture(platform, where.sheet->picture, w.x1, w.y1, w.x2, w.y2, w.x1, w.y1);
    const int width = rect.x2 - rect.x1 + 1;
    const int height = rect.y2 - rect.y1 + 1;
    surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    platform.SetDrawingPage(kHiddenPage);
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
      for (int x = 0; x < width; ++x) {
        const auto& rgb = kDefaultPalette[platform.ReadPixel(rect.x1 + x, rect.y1 + y)];
        row[x] = std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2];
      }
    }
    platform.SetDrawingPage(kVisiblePage);
    cairo_surface_mark_dirty(surface.get());
  }
  return pictures_.emplace(sign.code, std::move(surface)).first->second.get();
}

}  // namespace parade::report
