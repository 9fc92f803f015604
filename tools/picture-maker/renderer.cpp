/*
 * Draws a layout with cairo on a canvas four times the screen's size and reduces it to palette
 * colour numbers. Each step type has its own Apply overload, and the steps paint over one another
 * in list order, so later ones cover earlier ones. Coordinates in steps are screen pixels and are
 * scaled just before drawing. Only after the last step does Reduce read the canvas and settle
 * every pixel by a vote among its samples.
 */
#include "renderer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <variant>

#include "picture_font.h"
#include "shared/image/ega_palette.h"
#include "shared/textfont/glyph_art.h"

namespace parade {
namespace {

// Canvas pixels per screen pixel in each direction, so 16 samples vote on each pixel.
constexpr int kScale = 4;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};

void SetColour(cairo_t* context, int colour) {
  const std::uint8_t* rgb = kDefaultPalette[colour];
  cairo_set_source_rgb(context, rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0);
}

// The palette colour nearest to the given one (squared distance, ties to the lower number).
std::size_t NearestColour(int red, int green, int blue) {
  std::size_t best = 0;
  // Above any possible distance, as the largest is 3 * 255 * 255 = 195075, so the first colour is
  // always taken. The strict comparison below then keeps the lower number on a tie.
  int best_distance = 1 << 30;
  for (std::size_t index = 0; index < std::size(kDefaultPalette); ++index) {
    const int red_off = red - kDefaultPalette[index][0];
    const int green_off = green - kDefaultPalette[index][1];
    const int blue_off = blue - kDefaultPalette[index][2];
    const int distance = red_off * red_off + green_off * green_off + blue_off * blue_off;
    if (distance < best_distance) {
      best_distance = distance;
      best = index;
    }
  }
  return best;
}

void FillPixels(cairo_t* context, int colour, int x, int y, int width, int height) {
  SetColour(context, colour);
  // Whole screen pixels land on whole canvas pixels, so the edges are not blended with what lies
  // beneath.
  cairo_rectangle(context, x * kScale, y * kScale, width * kScale, height * kScale);
  cairo_fill(context);
}

// Both corners belong to the rectangle, hence the + 1: x1 = 0 and x2 = 639 fill 640 pixels.
void Apply(cairo_t* context, const FillStep& fill, const std::string&) {
  FillPixels(context, fill.colour, fill.x1, fill.y1, fill.x2 - fill.x1 + 1, fill.y2 - fill.y1 + 1);
}

void Apply(cairo_t* context, const SvgStep& svg, const std::string& where) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(svg.file.c_str(), &error);
  if (handle == nullptr) {
    // The text is copied before the GError that owns it is freed.
    const std::string message = error != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    throw std::runtime_error(where + ": cannot read " + svg.file.string() + ": " + message);
  }
  const RsvgRectangle viewport{
      static_cast<double>(svg.x * kScale), static_cast<double>(svg.y * kScale),
      static_cast<double>(svg.width * kScale), static_cast<double>(svg.height * kScale)};
  // The clip keeps the drawing inside its box. Without the save and restore around it, every later
  // step would be clipped to this box as well.
  cairo_save(context);
  cairo_rectangle(context, viewport.x, viewport.y, viewport.width, viewport.height);
  cairo_clip(context);
  const bool rendered = rsvg_handle_render_document(handle, context, &viewport, &error) != 0;
  cairo_restore(context);
  // Released before the result is looked at, so the failure path does not leak the handle.
  g_object_unref(handle);
  if (!rendered) {
    const std::string message = error != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    throw std::runtime_error(where + ": cannot render " + svg.file.string() + ": " + message);
  }
}

void Apply(cairo_t* context, const GlyphsStep& glyphs, const std::string& where) {
  GlyphArt font;
  try {
    font = ReadGlyphArt(glyphs.file, kPictureGlyphWidth, kPictureGlyphHeight, PictureFontNames());
  } catch (const std::runtime_error& error) {
    // Puts the layout line in front of the reader's own message.
    throw std::runtime_error(where + ": " + error.what());
  }
  // Blackens the full width of the strip first, so nothing drawn earlier shows between the glyphs'
  // ink.
  FillPixels(context, 0, 0, glyphs.y, kScreenWidth, kPictureGlyphHeight);
  for (std::size_t index = 0; index < font.glyphs.size(); ++index) {
    // Glyphs stand side by side without gaps: the last of 80 starts at 79 * 8 = 632 and ends at
    // the screen's right edge.
    const int left = static_cast<int>(index) * kPictureGlyphWidth;
    for (int row = 0; row < kPictureGlyphHeight; ++row) {
      for (int column = 0; column < kPictureGlyphWidth; ++column) {
        if (font.glyphs[index].Ink(column, row, kPictureGlyphWidth)) {
          FillPixels(context, glyphs.colour, left + column, glyphs.y + row, 1, 1);
        }
      }
    }
  }
}

// Each pixel's colour: the palette colour most frequent among its samples, ties to the lower.
ScreenImage Reduce(cairo_surface_t* surface) {
  // Cairo may still hold drawing back, so it must be flushed before the pixels are read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  ScreenImage image;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      std::array<int, 16> counts{};
      for (int sample_y = 0; sample_y < kScale; ++sample_y) {
        // The stride is in bytes and is cairo's choice, so rows are found by it and not by the
        // width.
        const unsigned char* row = data + (y * kScale + sample_y) * stride;
        for (int sample_x = 0; sample_x < kScale; ++sample_x) {
          // ARGB32 in native byte order; the canvas is opaque, so no alpha to undo.
          std::uint32_t argb = 0;
          std::memcpy(&argb, row + 4 * (x * kScale + sample_x), 4);
          ++counts[NearestColour(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF)];
        }
      }
      std::size_t best = 0;
      for (std::size_t colour = 1; colour < counts.size(); ++colour) {
        // Strictly greater, so an 8 to 8 split between colours 1 and 4 gives 1.
        if (counts[colour] > counts[best]) best = colour;
      }
      image[static_cast<std::size_t>(y * kScreenWidth + x)] = static_cast<std::uint8_t>(best);
    }
  }
  return image;
}

}  // namespace

ScreenImage RenderLayout(const std::vector<LayoutStep>& steps) {
  const std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, kScreenWidth * kScale, kScreenHeight * kScale));
  // Declared after the surface, so it is destroyed before it.
  const std::unique_ptr<cairo_t, ContextDeleter> context(cairo_create(surface.get()));
  FillPixels(context.get(), 0, 0, 0, kScreenWidth, kScreenHeight);
  for (const LayoutStep& step : steps) {
    // The type held in the step picks the Apply overload at compile time, so a new step type will
    // not build until it has one.
    std::visit([&](const auto& action) { Apply(context.get(), action, step.where); }, step.action);
  }
  return Reduce(surface.get());
}

}  // namespace parade
