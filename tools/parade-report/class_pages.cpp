/*
 * Draws the class part of the report: a landscape grid of pupils against signs, then a portrait
 * table of results per stall, followed by anything left out. ClassPages sets that order. Headings
 * and rows are handed to Table as callbacks that receive the y to draw at, while x positions come
 * from the shared width constants and, for the signs, from one list of columns. Heading and rows
 * line up only as long as both use the same ones.
 */
#include <cmath>
#include <vector>

#include "shared/classreport/report_texts.h"
#include "tools/parade-report/pdf_table.h"
#include "tools/parade-report/report_pages.h"

namespace parade::report {
namespace {

using classreport::ClassReport;
using classreport::Mastery;
using classreport::PupilReport;
using classreport::StallFigures;

constexpr Colour kBlack{0, 0, 0};
constexpr Colour kGrey{0.45, 0.45, 0.45};
constexpr Colour kLightRule{0.75, 0.75, 0.75};
constexpr Colour kStallDone{0.16, 0.31, 0.62};

// The grid: a row a pupil, a column a sign, the signs by family.
constexpr double kNumberWidth = 16;
constexpr double kKnownWidth = 46;
constexpr double kStallBox = 7.2;
// Each stall takes its box plus a gap of 1, so 8.2, the same step GridRow uses to place the boxes.
// The 6 is space before the signs.
constexpr double kStallsWidth = classreport::kStalls * (kStallBox + 1) + 6;
constexpr double kSignCell = 10.2;
constexpr double kFamilyGap = 4;
constexpr double kRowHeight = 11.5;
constexpr double kFamilyRow = 11;
constexpr double kPictureRow = 14;
constexpr double kLabelRow = 50;
// The three rows add up to 11 + 14 + 50 = 75, which GridHeading uses to find its bottom edge.
constexpr double kGridHeading = kFamilyRow + kPictureRow + kLabelRow;
// Left edge of the first sign column: the margin plus the columns before it. A column added or
// widened in GridRow has to be counted here as well.
constexpr double kGridSigns = kMargin + kNumberWidth + kNameWidth + kKnownWidth + kStallsWidth;

const Style kCell{.size = 7.5, .one_line = true};
const Style kCellBold{.size = 7.5, .bold = true, .one_line = true};
const Style kStallCell{.size = 7};

struct Column {
  const signs::Sign* sign;
  double x;
};

// Gives each sign its left edge, with an extra gap wherever the family changes. Two signs of one
// family and one of the next lie at 0, 10.2 and 24.4 from kGridSigns. The list must hold each
// family together, or gaps and family headings would repeat.
std::vector<Column> GridColumns() {
  std::vector<Column> columns;
  double x = kGridSigns;
  const signs::Sign* previous = nullptr;
  for (const signs::Sign* sign : classreport::SignsByFamily()) {
    if (previous != nullptr && previous->family != sign->family) x += kFamilyGap;
    columns.push_back({sign, x});
    x += kSignCell;
    previous = sign;
  }
  return columns;
}

// The stall's number in a box: filled when the pupil finished it, outlined when played.
void DrawStall(cairo_t* cr, const Document& document, const StallFigures& stall, int number,
               double x, double y) {
  const Layout digit = document.Text(std::to_string(number), kStallBox,
                                     {.size = 5.5, .bold = true, .align = PANGO_ALIGN_CENTER});
  // Centres the box in the row: (11.5 - 7.2) / 2 = 2.15 below y.
  const double top = y + (kRowHeight - kStallBox) / 2;
  // Finished is tested first because a finished stall can also count as played. A stall with
  // neither gets a pale box without its number.
  if (stall.finished > 0) {
    Fill(cr, x, top, kStallBox, kStallBox, kStallDone);
    Show(cr, digit, x, top + (kStallBox - HeightOf(digit)) / 2, {1, 1, 1});
  } else if (stall.played > 0) {
    Frame(cr, x, top, kStallBox, kStallBox, kStallDone, 0.8);
    Show(cr, digit, x, top + (kStallBox - HeightOf(digit)) / 2, kStallDone);
  } else {
    Frame(cr, x, top, kStallBox, kStallBox, kLightRule, 0.4);
  }
}

// One swatch and its words; returns the x after them.
double LegendItem(Document& document, double x, double y,
                  const std::function<void(cairo_t*, double, double)>& swatch,
                  std::string_view words) {
  document.Draw([swatch, x, y](cairo_t* cr) { swatch(cr, x, y); });
  // The swatch gets 12 and the space after the words is 14, so with words 100 wide the next item
  // starts at x + 126.
  return x + 12 + document.Put(std::string(words), x + 12, y, 400, {.size = 7.5}).width + 14;
}

void Legend(Document& document) {
  const double y = document.y();
  double x = kMargin;
  const auto mastery = [](Mastery m) {
    return [m](cairo_t* cr, double left, double top) { DrawMastery(cr, m, left, top, 9, 9); };
  };
  x = LegendItem(document, x, y, mastery(Mastery::kKnown), classreport::kKnownLegend);
  x = LegendItem(document, x, y, mastery(Mastery::kPractising), classreport::kPractisingLegend);
  x = LegendItem(document, x, y, mastery(Mastery::kNotAsked), classreport::kNotAskedLegend);
  // Made-up figures that steer DrawStall into its filled and its outlined form, so the legend
  // shows exactly what the grid draws.
  StallFigures done, played;
  done.played = done.finished = played.played = 1;
  const Document& shown = document;
  x = LegendItem(
      document, x + 10, y,
      [&shown, done](cairo_t* cr, double left, double top) {
        // DrawStall centres its box in a grid row, 2.15 down. Taking off 1.5 brings it nearly
        // level with the top of the legend line.
        DrawStall(cr, shown, done, 1, left, top - 1.5);
      },
      classreport::kStallDoneLegend);
  LegendItem(
      document, x, y,
      [&shown, played](cairo_t* cr, double left, double top) {
        DrawStall(cr, shown, played, 1, left, top - 1.5);
      },
      classreport::kStallPlayedLegend);
  // The items all stand at the same y, so the step down comes once, after the last.
  document.Down(16);
}

void GridHeading(Document& document, cairo_t* cr, double y, SignPictures& pictures,
                 const std::vector<Column>& columns) {
  const double bottom = y + kGridHeading;
  // The families above their columns.
  for (std::size_t c = 0; c < columns.size();) {
    // Columns c up to but not including end form one family. The heading is centred over that
    // stretch, and c then jumps to end.
    std::size_t end = c;
    while (end < columns.size() && columns[end].sign->family == columns[c].sign->family) ++end;
    const double from = columns[c].x, to = columns[end - 1].x + kSignCell - 1;
    Show(cr,
         document.Text(classreport::FamilyName(columns[c].sign->family), to - from,
                       {.size = 7, .bold = true, .one_line = true, .align = PANGO_ALIGN_CENTER}),
         from, y);
    Rule(cr, from, to, y + kFamilyRow - 1.5, kGrey, 0.6);
    c = end;
  }
  for (const Column& column : columns) {
    DrawSign(cr, pictures.Picture(*column.sign), column.x, y + kFamilyRow, kSignCell - 1,
             kPictureRow - 2);
    // The label is turned on its side below, so its layout width is the room it has in height: 50
    // - 3 = 47.
    const Layout label =
        document.Text(signs::Heading(*column.sign), kLabelRow - 3, {.size = 6.5, .one_line = true});
    cairo_save(cr);
    // Moves the origin to the foot of the column and turns it a quarter, so the text reads
    // upwards. After the turn the label's height lies across the column, which is why it is used
    // for the centring. Save and restore keep the turn from affecting the next column.
    cairo_translate(cr, column.x + (kSignCell - 1 - HeightOf(label)) / 2, bottom - 2);
    cairo_rotate(cr, -M_PI / 2);
    Show(cr, label, 0, 0);
    cairo_restore(cr);
  }
  const double words = bottom - 11;
  Show(cr, document.Text("Nr", kNumberWidth, kCellBold), kMargin, words);
  Show(cr, document.Text("Naam", kNameWidth, kCellBold), kMargin + kNumberWidth + kCellPadding,
       words);
  Show(cr, document.Text("Kent", kKnownWidth, kCellBold), kMargin + kNumberWidth + kNameWidth,
       words);
  Show(cr, document.Text("Kramen", kStallsWidth, kCellBold),
       kMargin + kNumberWidth + kNameWidth + kKnownWidth, words);
  Rule(cr, kMargin, columns.back().x + kSignCell, bottom, kBlack, 0.6);
}

void GridRow(Document& document, cairo_t* cr, double y, const PupilReport& pupil,
             const std::vector<Column>& columns) {
  // Shading follows the pupil's number and not the place on the page, and it stops 4 short of the
  // signs.
  if (pupil.number % 2 == 0) {
    Fill(cr, kMargin, y, kGridSigns - kMargin - 4, kRowHeight, {0.95, 0.95, 0.95});
  }
  const double text_y = y + 1.5;
  Show(cr, document.Text(std::to_string(pupil.number), kNumberWidth, kCell), kMargin, text_y);
  Show(cr, NameCell(document, pupil.name), kMargin + kNumberWidth + kCellPadding, text_y);
  Show(cr, document.Text(classreport::KnownCell(pupil), kKnownWidth - kCellPadding, kCell),
       kMargin + kNumberWidth + kNameWidth, text_y);
  const double stalls = kMargin + kNumberWidth + kNameWidth + kKnownWidth;
  for (int stall = 1; stall <= classreport::kStalls; ++stall) {
    // Stalls count from 1, so stall 3 starts 2 * 8.2 = 16.4 to the right of the first.
    DrawStall(cr, document, pupil.At(stall), stall, stalls + (stall - 1) * (kStallBox + 1), y);
  }
  for (const Column& column : columns) {
    DrawMastery(cr, pupil.Of(*column.sign).mastery(), column.x, y + 0.8, kSignCell - 1.2,
                kRowHeight - 1.6);
  }
}

void Grid(Document& document, const ClassReport& report, SignPictures& pictures) {
  document.NewPage(Orientation::kLandscape);
  Title(document, classreport::kGridTitle, classreport::GridSubtitle(report));
  Legend(document);
  const std::vector<Column> columns = GridColumns();
  // The heading keeps its own copy of the columns but refers to the document and the pictures,
  // which must outlive the table.
  Table grid(document, kGridHeading + 2, [&document, &pictures, columns](cairo_t* cr, double y) {
    GridHeading(document, cr, y, pictures, columns);
  });
  for (const PupilReport& pupil : report.pupils) {
    grid.Row(kRowHeight, [&document, &pupil, columns](cairo_t* cr, double y) {
      GridRow(document, cr, y, pupil, columns);
    });
  }
}

void Stalls(Document& document, const ClassReport& report) {
  document.NewPage(Orientation::kPortrait);
  Title(document, classreport::kStallsTitle, classreport::kStallsSubtitle);
  // The width left after number and name is shared equally among the stalls.
  const double stall_width = (document.Width() - kNumberWidth - kNameWidth) / classreport::kStalls;
  const double first = kMargin + kNumberWidth + kNameWidth;
  Table table(document, 16, [&document, stall_width, first](cairo_t* cr, double y) {
    Show(cr, document.Text("Nr", kNumberWidth, kCellBold), kMargin, y);
    Show(cr, document.Text("Naam", kNameWidth, kCellBold), kMargin + kNumberWidth + kCellPadding,
         y);
    for (int stall = 1; stall <= classreport::kStalls; ++stall) {
      Show(cr, document.Text("Kraam " + std::to_string(stall), stall_width, kCellBold),
           first + (stall - 1) * stall_width, y);
    }
    Rule(cr, kMargin, kMargin + document.Width(), y + 13, kBlack, 0.6);
  });
  for (const PupilReport& pupil : report.pupils) {
    std::vector<std::string> cells;
    double height = kRowHeight;
    for (int stall = 1; stall <= classreport::kStalls; ++stall) {
      cells.push_back(classreport::StallCell(pupil.At(stall), stall));
      // The row grows to its tallest cell plus 4 and is never lower than kRowHeight: a cell 20
      // high gives 24. Text is measured here with the same width and style as it is drawn with
      // below. If they differed, wrapped lines could run over the rule.
      height = std::max(
          height,
          HeightOf(document.Text(cells.back(), stall_width - kCellPadding, kStallCell)) + 4);
    }
    // The cells are copied into the callback because the vector lasts for only one round of the
    // loop.
    table.Row(height, [&document, &pupil, cells, stall_width, first, height](cairo_t* cr,
                                                                             double y) {
      Show(cr, document.Text(std::to_string(pupil.number), kNumberWidth, kCell), kMargin, y + 2);
      Show(cr, NameCell(document, pupil.name), kMargin + kNumberWidth + kCellPadding, y + 2);
      for (std::size_t c = 0; c < cells.size(); ++c) {
        Show(cr, document.Text(cells[c], stall_width - kCellPadding, kStallCell),
             first + static_cast<double>(c) * stall_width, y + 2);
      }
      Rule(cr, kMargin, kMargin + document.Width(), y + height, kLightRule, 0.4);
    });
  }
  document.Down(8);
  document.Paragraph(classreport::StallNames(), {.size = 8});
  document.Paragraph(classreport::kBestGameNote, {.size = 8});
}

// Adds nothing when all was read. It opens no page of its own, so the list continues below
// whatever was written last.
void LeftOut(Document& document, const ClassReport& report) {
  if (report.left_out.empty()) return;
  document.Down(8);
  document.Paragraph(classreport::kLeftOutTitle, {.size = 10, .bold = true});
  for (const std::string& line : report.left_out) document.Paragraph(line, {.size = 8});
}

}  // namespace

// LeftOut has to come after Stalls, as it carries on below the notes that end the stall table.
void ClassPages(Document& document, const ClassReport& report, SignPictures& pictures) {
  Grid(document, report, pictures);
  Stalls(document, report);
  LeftOut(document, report);
}

}  // namespace parade::report
