#pragma once

#include <functional>

#include "tools/parade-report/pdf_document.h"

namespace parade::report {

// A table down the pages: its heading stands above its first row on every page it reaches.
class Table {
 public:
  // Draws the heading with its top at y.
  using Heading = std::function<void(cairo_t*, double y)>;
  // Draws a row with its top at y.
  using RowDrawing = std::function<void(cairo_t*, double y)>;

  Table(Document& document, double heading_height, Heading heading);
  void Row(double height, RowDrawing row);

 private:
  void PlaceHeading();

  Document& document_;
  double heading_height_;
  Heading heading_;
  bool heading_placed_ = false;
};

}  // namespace parade::report
