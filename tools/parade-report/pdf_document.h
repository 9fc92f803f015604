#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace parade::report {

// A4 in points; the report's pages are laid out first and drawn when all are known, so that
// each can say how many there are.
enum class Orientation { kPortrait, kLandscape };
inline constexpr double kMargin = 34.0;
inline constexpr double kFooterHeight = 22.0;

struct Style {
  double size = 9.0;
  bool bold = false;
  // One line that ends in an ellipsis where it does not fit; otherwise wrapped at words.
  bool one_line = false;
  PangoAlignment align = PANGO_ALIGN_LEFT;
};

using Layout = std::shared_ptr<PangoLayout>;
// The width and height of the layout's lines, in points.
double WidthOf(const Layout& layout);
double HeightOf(const Layout& layout);

class Document {
 public:
  using Drawing = std::function<void(cairo_t*)>;

  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // The text laid out in a box of the width.
  Layout Text(std::string_view text, double width, const Style& style = {}) const;
  // A row of texts on one line, each from the start of its column of the widths: one layout,
  // the columns as its tab stops. Each text must fit its column.
  Layout Row(std::span<const std::string> texts, std::span<const double> widths,
             const Style& style = {}) const;

  void NewPage(Orientation orientation);
  Orientation orientation() const { return pages_.back().orientation; }
  bool HasPages() const { return !pages_.empty(); }
  // The page's width between its margins.
  double Width() const;
  double y() const { return y_; }
  void Down(double points) { y_ += points; }
  // Whether so many points still fit above the footer.
  bool Fits(double points) const;
  // Draws on the current page when the pages are drawn.
  void Draw(Drawing drawing);
  // Lays the text out at (x, y) of the page when the pages are drawn, and returns the size it
  // takes. Only the text is kept until then, so that the pages cost no more than their words.
  struct Size {
    double width, height;
  };
  Size Put(std::string text, double x, double y, double width, const Style& style = {});
  // The layout at the left margin at the current line, which then moves below it; a new
  // page of the same orientation first when it does not fit.
  void Paragraph(std::string_view text, const Style& style = {}, double space_after = 3.0);

  // The whole PDF, every page with the footer and "Blad n van m"; empty when cairo failed.
  std::string Finish(const std::string& title, const std::string& footer) const;

 private:
  struct Page {
    Orientation orientation;
    std::vector<Drawing> drawings;
  };
  PangoContext* context_;
  std::vector<Page> pages_;
  double y_ = kMargin;
};

// Colours of the report, as red, green, blue in 0..1.
struct Colour {
  double r, g, b;
};
void Fill(cairo_t* cr, double x, double y, double width, double height, Colour colour);
void Frame(cairo_t* cr, double x, double y, double width, double height, Colour colour,
           double line = 0.5);
void Rule(cairo_t* cr, double x1, double x2, double y, Colour colour, double line = 0.5);
// The layout drawn with its top-left corner at (x, y), in the colour.
void Show(cairo_t* cr, const Layout& layout, double x, double y, Colour colour = {0, 0, 0});

}  // namespace parade::report
