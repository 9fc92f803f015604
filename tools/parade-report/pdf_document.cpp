/*
 * Builds a PDF in two passes with Pango for the text and cairo for the drawing. While pages are
 * being filled, text is measured at once but kept as a closure on the last page, and y_ tracks how
 * far down that page is used. Finish then replays the closures page by page and adds the footers,
 * when the page count is known. NewPage must come before anything that measures or draws against a
 * page, since those calls read pages_.back().
 */
#include "tools/parade-report/pdf_document.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

namespace parade::report {
namespace {

constexpr double kA4Short = 595.276;
constexpr double kA4Long = 841.890;
constexpr const char* kFontFamily = "DejaVu Sans";

double PageWidth(Orientation orientation) {
  return orientation == Orientation::kPortrait ? kA4Short : kA4Long;
}
double PageHeight(Orientation orientation) {
  return orientation == Orientation::kPortrait ? kA4Long : kA4Short;
}

// The closure is the string Finish collects the PDF in; cairo calls this repeatedly as output
// becomes ready.
cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The caller owns the returned reference; Document releases it in its destructor. The font options
// are copied into the context, so they can be destroyed here.
PangoContext* MakeContext() {
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  // Sizes in points, as the PDF's units are; metrics unhinted, as paper has no pixels.
  pango_cairo_context_set_resolution(context, 72.0);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  return context;
}

}  // namespace

double WidthOf(const Layout& layout) {
  PangoRectangle logical{};
  // The logical rectangle, unlike the ink one, includes line spacing and blank room, so stacked
  // texts keep even distances. Pango counts in units of 1/PANGO_SCALE point here.
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  return static_cast<double>(logical.width) / PANGO_SCALE;
}

double HeightOf(const Layout& layout) {
  PangoRectangle logical{};
  pango_layout_get_extents(layout.get(), nullptr, &logical);
  return static_cast<double>(logical.height) / PANGO_SCALE;
}

Document::Document() : context_(MakeContext()) {}

Document::~Document() {
  g_object_unref(context_);
}

Layout Document::Text(std::string_view text, double width, const Style& style) const {
  Layout layout(pango_layout_new(context_), g_object_unref);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, kFontFamily);
  pango_font_description_set_size(font, static_cast<int>(style.size * PANGO_SCALE));
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);
  pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_alignment(layout.get(), style.align);
  if (style.one_line) {
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    pango_layout_set_height(layout.get(), 0);  // a single line
  } else {
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  // The length is passed along because a string_view need not end in a null character.
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  return layout;
}

// Tab stops sit at the running sum of the widths: columns of 64, 150 and 26 start at 0, 64 and
// 214. A tab jumps to the first stop beyond the text before it, so a text wider than its column
// would push the later ones a column too far. There may be no more texts than widths, as each text
// reads its own width.
Layout Document::Row(std::span<const std::string> texts, std::span<const double> widths,
                     const Style& style) const {
  std::string line;
  double width = 0;
  PangoTabArray* tabs = pango_tab_array_new(static_cast<int>(widths.size()), FALSE);
  for (std::size_t c = 0; c < texts.size(); ++c) {
    line += (c == 0 ? "" : "\t") + texts[c];
    pango_tab_array_set_tab(tabs, static_cast<int>(c), PANGO_TAB_LEFT,
                            static_cast<int>(width * PANGO_SCALE));
    width += widths[c];
  }
  const Layout layout = Text(line, width, style);
  pango_layout_set_tabs(layout.get(), tabs);
  pango_tab_array_free(tabs);
  return layout;
}

void Document::NewPage(Orientation orientation) {
  pages_.push_back({orientation, {}});
  y_ = kMargin;
}

double Document::Width() const {
  return PageWidth(pages_.back().orientation) - 2 * kMargin;
}

bool Document::Fits(double points) const {
  // On a portrait page the limit is 841.89 - 34 - 22 = 785.89, which leaves 751.89 points below
  // the top margin.
  return y_ + points <= PageHeight(pages_.back().orientation) - kMargin - kFooterHeight;
}

void Document::Draw(Drawing drawing) {
  pages_.back().drawings.push_back(std::move(drawing));
}

Document::Size Document::Put(std::string text, double x, double y, double width,
                             const Style& style) {
  // Measured before the text is moved into the closure. The closure lays it out again with the
  // same context, width and style, so the size returned here holds for what is drawn. It captures
  // this, so the Document has to be alive when the drawings run; Put leaves y_ alone.
  const Layout measured = Text(text, width, style);
  Draw([this, text = std::move(text), x, y, width, style](cairo_t* cr) {
    Show(cr, Text(text, width, style), x, y);
  });
  return {WidthOf(measured), HeightOf(measured)};
}

void Document::Paragraph(std::string_view text, const Style& style, double space_after) {
  const double height = HeightOf(Text(text, Width(), style));
  // The space after the text is not asked for, so a paragraph may end right at the limit. One
  // taller than a whole page is not split: it starts on a new page and runs past the bottom.
  if (!Fits(height)) NewPage(orientation());
  Put(std::string(text), kMargin, y_, Width(), style);
  y_ += height + space_after;
}

std::string Document::Finish(const std::string& title, const std::string& footer) const {
  std::string pdf;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      Append, &pdf, PageWidth(Orientation::kPortrait), PageHeight(Orientation::kPortrait));
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_t* cr = cairo_create(surface);
  const Style small{.size = 7.5};
  for (std::size_t n = 0; n < pages_.size(); ++n) {
    const Page& page = pages_[n];
    const double width = PageWidth(page.orientation), height = PageHeight(page.orientation);
    // Set before the first drawing of each page, because cairo applies a size to the current page
    // only while it is still blank. This is what lets portrait and landscape mix.
    cairo_pdf_surface_set_size(surface, width, height);
    for (const Drawing& drawing : page.drawings) {
      // Save and restore keep a drawing's colour, line width or clip from reaching the next one.
      cairo_save(cr);
      drawing(cr);
      cairo_restore(cr);
    }
    // In portrait the footer text starts at 841.89 - 34 - 7.5 - 2 = 798.39 and its rule lies at
    // 794.39, below the 785.89 where Fits stops the content.
    const double line = height - kMargin - small.size - 2;
    Rule(cr, kMargin, width - kMargin, line - 4, {0.6, 0.6, 0.6});
    Show(cr, Text(footer, width - 2 * kMargin - 90, small), kMargin, line, {0.3, 0.3, 0.3});
    Show(cr,
         Text("Blad " + std::to_string(n + 1) + " van " + std::to_string(pages_.size()), 90,
              {.size = small.size, .align = PANGO_ALIGN_RIGHT}),
         width - kMargin - 90, line, {0.3, 0.3, 0.3});
    cairo_show_page(cr);
  }
  // Cairo's errors stick to the context, so one look after the loop covers all pages. Finishing
  // the surface sends the last bytes through Append, so the string is complete, and write errors
  // are known, only after that.
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t finished = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS || finished != CAIRO_STATUS_SUCCESS) return {};
  return pdf;
}

void Fill(cairo_t* cr, double x, double y, double width, double height, Colour colour) {
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
  cairo_rectangle(cr, x, y, width, height);
  cairo_fill(cr);
}

void Frame(cairo_t* cr, double x, double y, double width, double height, Colour colour,
           double line) {
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
  cairo_set_line_width(cr, line);
  // A stroke lies half on each side of its path, so the path is inset by half the line: with a
  // line of 0.5 a box 10 wide gets a path from 0.25 to 9.75 and the ink stays inside.
  cairo_rectangle(cr, x + line / 2, y + line / 2, width - line, height - line);
  cairo_stroke(cr);
}

void Rule(cairo_t* cr, double x1, double x2, double y, Colour colour, double line) {
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
  cairo_set_line_width(cr, line);
  cairo_move_to(cr, x1, y);
  cairo_line_to(cr, x2, y);
  cairo_stroke(cr);
}

void Show(cairo_t* cr, const Layout& layout, double x, double y, Colour colour) {
  cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout.get());
}

}  // namespace parade::report
