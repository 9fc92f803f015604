/*
 * Places rows one under another through Document and repeats the heading after each page break it
 * makes. Positions are fixed when Row is called; the drawings run later with the stored y.
 */
#include "tools/parade-report/pdf_table.h"

namespace parade::report {

Table::Table(Document& document, double heading_height, Heading heading)
    : document_(document), heading_height_(heading_height), heading_(std::move(heading)) {}

void Table::Row(double height, RowDrawing row) {
  // Heading and first row move to a new page together, so a heading never stands alone at the
  // foot.
  if (!heading_placed_ && !document_.Fits(heading_height_ + height)) {
    document_.NewPage(document_.orientation());
  }
  if (!heading_placed_) PlaceHeading();
  if (!document_.Fits(height)) {
    document_.NewPage(document_.orientation());
    PlaceHeading();
  }
  const double y = document_.y();
  document_.Draw([row = std::move(row), y](cairo_t* cr) { row(cr, y); });
  document_.Down(height);
}

void Table::PlaceHeading() {
  const double y = document_.y();
  document_.Draw([heading = heading_, y](cairo_t* cr) { heading(cr, y); });
  document_.Down(heading_height_);
  heading_placed_ = true;
}

}  // namespace parade::report
