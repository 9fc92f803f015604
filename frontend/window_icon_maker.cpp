// window-icon-maker SVG SIZE HEADER: draws the package's icon at SIZE x SIZE pixels and writes
// it as a C++ header of straight-alpha ARGB pixels, row after row, for the window's own icon.
// A build tool: the window then needs neither an image library nor a file at run time.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "window-icon-maker: %s\n", message.c_str());
  return 1;
}

// Cairo keeps its colours multiplied by their alpha; a window icon takes them as they are.
std::uint32_t StraightAlpha(std::uint32_t premultiplied) {
  const std::uint32_t alpha = premultiplied >> 24;
  if (alpha == 0) return 0;
  std::uint32_t pixel = alpha << 24;
  for (const int shift : {16, 8, 0}) {
    const std::uint32_t channel = (premultiplied >> shift & 0xFF) * 255 / alpha;
    pixel |= std::min<std::uint32_t>(channel, 255) << shift;
  }
  return pixel;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Fail("gebruik: window-icon-maker SVG SIZE HEADER");
  const int size = std::atoi(argv[2]);
  if (size <= 0) return Fail("SIZE must be a number of pixels");
  GError* error = nullptr;
  const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
      rsvg_handle_new_from_file(argv[1], &error), g_object_unref);
  if (!handle) return Fail(std::string(argv[1]) + ": " + (error ? error->message : "unreadable"));
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size), cairo_surface_destroy);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()),
                                                                   cairo_destroy);
  const RsvgRectangle viewport{0, 0, static_cast<double>(size), static_cast<double>(size)};
  if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error)) {
    return Fail(std::string(argv[1]) + ": " + (error ? error->message : "cannot be drawn"));
  }
  cairo_surface_flush(surface.get());

  std::ofstream header(argv[3]);
  header << "// Made by window-icon-maker from " << argv[1] << "; not to be edited.\n"
         << "#pragma once\n#include <cstdint>\n"
         << "inline constexpr int kWindowIconSize = " << size << ";\n"
         << "inline constexpr std::uint32_t kWindowIconPixels[] = {\n";
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  char hex[16];
  for (int y = 0; y < size; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < size; ++x) {
      std::snprintf(hex, sizeof hex, "0x%08X,", StraightAlpha(row[x]));
      header << hex << ((x + 1) % 8 == 0 ? "\n" : "");
    }
  }
  header << "};\n";
  header.close();
  return header ? 0 : Fail(std::string(argv[3]) + ": cannot be written");
}
