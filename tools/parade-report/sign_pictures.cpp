/*
 * Turns a sign's card into a cairo surface the first time Picture is asked for it and keeps it for
 * later calls. The surfaces belong to the map, so callers must not destroy them or use them after
 * the SignPictures is gone.
 */
#include "tools/parade-report/sign_pictures.h"

#include <cstdint>
#include <utility>

#include "shared/image/ega_palette.h"

namespace parade::report {

namespace {
// The card in the default EGA colours.
Surface SurfaceOf(const SignCard& card) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, card.width, card.height),
                  cairo_surface_destroy);
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  // Rows may be padded, so they are stepped through by stride in bytes, not by width.
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < card.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < card.width; ++x) {
      const int colour = card.at(x, y);
      if (colour == SignCard::kClear) {
        row[x] = 0;
        continue;
      }
      const auto& rgb = kDefaultPalette[colour];
      // Opaque, so ARGB32's premultiplied colour is the plain one: AA, 55, 00 gives 0xFFAA5500.
      row[x] = 0xFF000000u | std::uint32_t{rgb[0]} << 16 | std::uint32_t{rgb[1]} << 8 | rgb[2];
    }
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}
}  // namespace

SignPictures::SignPictures(const std::filesystem::path& root,
                           const std::filesystem::path& program_directory)
    : cards_(root, program_directory) {}

cairo_surface_t* SignPictures::Picture(const signs::Sign& sign) {
  if (const auto found = pictures_.find(sign.code); found != pictures_.end()) {
    return found->second.get();
  }
  const std::optional<SignCard> card = cards_.Cut(sign);
  // A missing picture is kept as nullptr too, so it is not looked for again.
  Surface surface = card ? SurfaceOf(*card) : Surface(nullptr, cairo_surface_destroy);
  return pictures_.emplace(sign.code, std::move(surface)).first->second.get();
}

}  // namespace parade::report
