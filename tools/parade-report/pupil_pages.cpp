/*
 * Lays out the pages of each pupil: title, table of games, notes, signs to practise and signs
 * known. Each section starts at the height where the one before it stopped, so the order of the
 * calls is the order on paper. The drawing closures run only when the document is finished, so
 * whatever they hold by reference or pointer must last until then.
 */
#include <array>
#include <span>
#include <vector>

#include "shared/classreport/report_texts.h"
#include "tools/parade-report/pdf_table.h"
#include "tools/parade-report/report_pages.h"

namespace parade::report {
namespace {

using classreport::PupilReport;

constexpr Colour kBlack{0, 0, 0};
constexpr Colour kLightRule{0.75, 0.75, 0.75};
constexpr double kGameRow = 12.5;
constexpr std::array<double, 7> kGameColumns = {64, 150, 26, 36, 46, 40, 40};
// The columns add up to 402 points, within the 527.276 between the margins of a portrait page. The
// rules use this sum, so they follow a change of a column.
constexpr double kGamesWidth = [] {
  double width = 0;
  for (const double column : kGameColumns) width += column;
  return width;
}();
// The cells' texts are short and fixed, and stall 2's words run on into the wrong column,
// which it leaves empty.
const Style kCell{.size = 8};
const Style kHeading{.size = 8, .bold = true};

void Games(Document& document, const PupilReport& pupil, int this_year) {
  if (pupil.listed.empty()) {
    document.Paragraph(classreport::NotPlayed(pupil));
    return;
  }
  // The closures refer to the document and not to the table, which is gone by the time they run.
  Table table(document, 15, [&document](cairo_t* cr, double y) {
    const std::vector<std::string> headings(classreport::kGameHeadings.begin(),
                                            classreport::kGameHeadings.end());
    Show(cr, document.Row(headings, kGameColumns, kHeading), kMargin, y);
    Rule(cr, kMargin, kMargin + kGamesWidth, y + 12, kBlack, 0.6);
  });
  for (const PlayedGame& game : pupil.listed) {
    // The game is copied into the closure, so drawing does not depend on the pupil's list.
    table.Row(kGameRow, [&document, game, this_year](cairo_t* cr, double y) {
      Show(cr, document.Row(classreport::GameCells(game, this_year), kGameColumns, kCell), kMargin,
           y + 1.5);
      Rule(cr, kMargin, kMargin + kGamesWidth, y + kGameRow, kLightRule, 0.3);
    });
  }
  document.Down(5);
  if (const std::string note = classreport::ListedNote(pupil); !note.empty()) {
    document.Paragraph(note, {.size = 8});
  }
  if (classreport::ListsStallTwo(pupil)) {
    document.Paragraph(classreport::kStallTwoNote, {.size = 8});
  }
}

// Games whose answers the log could not keep: the teacher should know which.
void Unkept(Document& document, const PupilReport& pupil) {
  const std::string note = classreport::UnkeptNote(pupil);
  // Without a note, no space is taken either.
  if (note.empty()) return;
  document.Down(4);
  document.Paragraph(note, {.size = 8.5});
}

void Practise(Document& document, const PupilReport& pupil, SignPictures& pictures) {
  const std::vector<const signs::Sign*> practising = classreport::SignsToPractise(pupil);
  document.Down(6);
  // Room is asked for beyond the title itself, so that it does not start at the very foot of a
  // page.
  if (!document.Fits(40)) document.NewPage(Orientation::kPortrait);
  document.Paragraph(classreport::kPractiseTitle, {.size = 10, .bold = true});
  if (practising.empty()) document.Paragraph(classreport::kNothingToPractise, {.size = 8.5});
  constexpr double kRow = 26, kPicture = 30;
  for (const signs::Sign* sign : practising) {
    if (!document.Fits(kRow)) document.NewPage(Orientation::kPortrait);
    const double y = document.y();
    cairo_surface_t* picture = pictures.Picture(*sign);
    // Only the pointer is captured: the surface has to stay valid until the pages are drawn.
    document.Draw(
        [picture, y](cairo_t* cr) { DrawSign(cr, picture, kMargin, y, kPicture - 4, kRow - 3); });
    // Text starts 34 points right of the margin and is 38 narrower than the page's width, so it
    // ends 4 points before the right margin.
    const double text_width = document.Width() - kPicture - 8;
    // Put returns the caption's height at once although it draws later, and the line with the
    // answers is placed below by that height, also when the caption wraps.
    const double caption = document
                               .Put(signs::Caption(*sign), kMargin + kPicture + 4, y + 2,
                                    text_width, {.size = 8.5, .bold = true})
                               .height;
    document.Put(classreport::Answered(pupil.Of(*sign)), kMargin + kPicture + 4, y + 3 + caption,
                 text_width, {.size = 8});
    document.Down(kRow);
  }
  document.Down(4);
  document.Paragraph(classreport::KnownTitle(pupil), {.size = 10, .bold = true});
  document.Paragraph(classreport::KnownList(pupil), {.size = 8.5});
}

}  // namespace

void PupilPages(Document& document, const classreport::ClassReport& report,
                SignPictures& pictures) {
  for (const PupilReport& pupil : report.pupils) {
    // A new page for every pupil, also when the last one is nearly empty; it resets the height the
    // sections build on.
    document.NewPage(Orientation::kPortrait);
    Title(document, classreport::PupilTitle(pupil), classreport::PupilSubtitle(pupil));
    Games(document, pupil, report.made_on.year);
    Unkept(document, pupil);
    Practise(document, pupil, pictures);
  }
}

}  // namespace parade::report
