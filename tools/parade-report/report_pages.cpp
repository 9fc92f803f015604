/*
 * Draws what the report's pages share: titles and name cells, laid out by the Document, and sign
 * pictures and mastery boxes, painted straight onto its cairo context. DrawMastery takes its fill
 * from MasteryColour, so a colour changed there changes in the boxes too.
 */
#include "tools/parade-report/report_pages.h"

#include <algorithm>

namespace parade::report {

// EGA pixels are 1.37 times as tall as wide.
constexpr double kPixelAspect = 1.37;

// Padding comes off both sides: 104 - 2 * 3 leaves 98 points for the name.
Layout NameCell(const Document& document, std::string_view name) {
  return document.Text(name, kNameWidth - 2 * kCellPadding, kNameStyle);
}

void Title(Document& document, std::string_view title, std::string_view subtitle) {
  document.Paragraph(title, {.size = 15, .bold = true}, 2);
  if (!subtitle.empty()) document.Paragraph(subtitle, {.size = 9}, 2);
  document.Down(6);
}

void DrawSign(cairo_t* cr, cairo_surface_t* picture, double x, double y, double width,
              double height) {
  if (picture == nullptr) return;
  const double pixels_wide = cairo_image_surface_get_width(picture);
  const double pixels_tall = cairo_image_surface_get_height(picture) * kPixelAspect;
  // The smaller scale keeps the whole sign inside the box. A picture of 85 by 70 pixels counts as
  // 85 by 95.9; in a box of 56 by 52 the height decides, 0.54, which leaves about 5 points free on
  // either side.
  const double scale = std::min(width / pixels_wide, height / pixels_tall);
  cairo_save(cr);
  cairo_translate(cr, x + (width - pixels_wide * scale) / 2,
                  y + (height - pixels_tall * scale) / 2);
  cairo_scale(cr, scale, scale * kPixelAspect);
  cairo_set_source_surface(cr, picture, 0, 0);
  // Pixel art: each EGA pixel a sharp block, as on the screen.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
}

Colour MasteryColour(classreport::Mastery mastery) {
  switch (mastery) {
    case classreport::Mastery::kKnown:
      return {0.13, 0.55, 0.27};
    case classreport::Mastery::kPractising:
      return {0.98, 0.68, 0.20};
    case classreport::Mastery::kNotAsked:
      break;
  }
  // Signs not asked yet share this grey with any value the switch does not name.
  return {0.91, 0.91, 0.91};
}

void DrawMastery(cairo_t* cr, classreport::Mastery mastery, double x, double y, double width,
                 double height) {
  Fill(cr, x, y, width, height, MasteryColour(mastery));
  if (mastery != classreport::Mastery::kPractising) return;
  cairo_set_source_rgb(cr, 0.45, 0.25, 0.0);
  cairo_arc(cr, x + width / 2, y + height / 2, std::min(width, height) / 5, 0, 6.2832);
  cairo_fill(cr);
}

}  // namespace parade::report
