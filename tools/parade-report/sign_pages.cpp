/*
 * Lays out the sign pages as a list of rows, weakest sign first: the picture on the left, the
 * caption and the lines about its answers on the right. A new page starts when a row no longer
 * fits.
 */
#include <algorithm>
#include <vector>

#include "shared/classreport/report_texts.h"
#include "tools/parade-report/report_pages.h"

namespace parade::report {

void SignPages(Document& document, const classreport::ClassReport& report, SignPictures& pictures) {
  document.NewPage(Orientation::kPortrait);
  Title(document, classreport::kSignsTitle, classreport::kSignsSubtitle);
  // The picture's box is 56 wide and 60 - 8 = 52 tall, which keeps it clear of the next row.
  constexpr double kRow = 60, kPicture = 56;
  for (const classreport::SignSummary& summary : classreport::SignsWeakestFirst(report)) {
    if (!document.Fits(kRow)) document.NewPage(Orientation::kPortrait);
    const double y = document.y();
    const double width = document.Width() - kPicture - 10;
    const double x = kMargin + kPicture + 10;
    cairo_surface_t* picture = pictures.Picture(*summary.sign);
    document.Draw(
        [picture, y](cairo_t* cr) { DrawSign(cr, picture, kMargin, y, kPicture, kRow - 8); });
    double line_y = y;
    line_y +=
        document.Put(signs::Caption(*summary.sign), x, line_y, width, {.size = 10, .bold = true})
            .height +
        1;
    for (std::string& line : classreport::SignLines(report, summary)) {
      line_y += document.Put(std::move(line), x, line_y, width, {.size = 8.5}).height;
    }
    // Text 30 points tall still takes a row of 60; text of 70 takes 76.
    document.Down(std::max(kRow, line_y - y + 6));
  }
}

}  // namespace parade::report
