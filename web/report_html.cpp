/*
 * Builds the class report as one HTML string, from doctype to closing body tag. ReportHtml starts
 * the string and passes it by reference to the section builders, which append to it, so the order
 * of the calls is the order on the page. The builders lean on small helpers: Element escapes its
 * text, while attributes and hand-written tags go in as they are. Each builder closes the tags it
 * opens. The class names written here are the selectors in kStyle, so a rename has to be made in
 * both places.
 */
#include "web/report_html.h"

#include <string_view>
#include <vector>

#include "shared/classreport/report_texts.h"

namespace parade::page {
namespace {

using classreport::ClassReport;
using classreport::Mastery;
using classreport::PupilReport;

// The pages for A4, the class at a glance on its side; the mastery colours are the PDF's.
constexpr std::string_view kStyle = R"(
@page { size: A4; margin: 12mm; }
@page wide { size: A4 landscape; margin: 10mm; }
body { font: 10pt/1.3 system-ui, sans-serif; color: #000; background: #fff; margin: 1rem;
  print-color-adjust: exact; -webkit-print-color-adjust: exact; }
section { break-before: page; }
@media screen { section + section { margin-top: 2rem; border-top: 1px solid #bfbfbf;
  padding-top: 1rem; } }
section:first-of-type { break-before: auto; }
section.wide { page: wide; }
h1 { font-size: 15pt; margin: 0 0 2pt; } h2 { font-size: 13pt; margin: 0 0 2pt; }
h3 { font-size: 10pt; margin: 10pt 0 3pt; }
.sub { font-size: 9pt; margin: 0 0 8pt; }
.note { font-size: 8pt; }
table { border-collapse: collapse; }
th, td { text-align: left; vertical-align: top; padding: 1pt 3pt; }
.grid td, .grid th { padding: 0 1px; font-size: 7.5pt; white-space: nowrap; }
.grid tbody tr:nth-child(even) td.who { background: #f2f2f2; }
.grid th.family { text-align: center; font-size: 7pt; border-bottom: 0.6pt solid #737373; }
.grid th.gap, .grid td.gap { width: 4px; padding: 0; }
.grid th.label { height: 50pt; vertical-align: bottom; }
.grid th.label span { writing-mode: vertical-rl; transform: rotate(180deg); font-weight: normal;
  font-size: 6.5pt; }
.grid thead tr:last-child th { border-bottom: 0.6pt solid #000; }
.grid img { width: 10pt; height: 13pt; }
.m { width: 9pt; min-width: 9pt; height: 10pt; border: 0.5pt solid #fff; position: relative; }
.m.known { background: #218c45; }
.m.practising { background: #faad33; }
.m.practising::after { content: ""; position: absolute; inset: 0; margin: auto; width: 3.5pt;
  height: 3.5pt; border-radius: 50%; background: #734000; }
.m.not-asked { background: #e8e8e8; }
.legend { font-size: 7.5pt; display: flex; flex-wrap: wrap; gap: 4pt 14pt; align-items: center; }
.legend .m { display: inline-block; vertical-align: middle; margin-right: 3pt; }
.s { display: inline-block; width: 7pt; height: 7pt; margin-right: 1pt; font-size: 5.5pt;
  font-weight: bold; text-align: center; line-height: 7pt; border: 0.5pt solid #bfbfbf;
  color: transparent; vertical-align: middle; }
.s.played { border-color: #294f9e; color: #294f9e; }
.s.done { background: #294f9e; border-color: #294f9e; color: #fff; }
.word { position: absolute; width: 1px; height: 1px; overflow: hidden; clip-path: inset(50%); }
.stalls td { font-size: 7pt; white-space: pre-line; border-bottom: 0.4pt solid #bfbfbf; }
.games td, .games th { font-size: 8pt; border-bottom: 0.3pt solid #bfbfbf; white-space: nowrap; }
.games th { border-bottom: 0.6pt solid #000; }
.sign { display: flex; gap: 8pt; align-items: flex-start; break-inside: avoid; margin: 0 0 6pt; }
.sign img { width: 40pt; height: 36pt; object-fit: contain; flex: none; }
.practise .sign img { width: 22pt; height: 20pt; }
.sign p { margin: 0; font-size: 8.5pt; }
.sign .caption { font-weight: bold; font-size: 10pt; }
.practise .sign .caption { font-size: 8.5pt; }
img { image-rendering: pixelated; object-fit: contain; }
footer { font-size: 7pt; color: #737373; margin-top: 12pt; }
)";

// Works byte by byte, so the bytes of a multi-byte UTF-8 letter fall to the default case and come
// through unchanged. Apostrophes are left alone, which means an attribute value built with this
// must stand in double quotes. Pass raw text once only: a second pass would turn the ampersand of
// an entity into another entity and the reader would see the code itself.
std::string Escape(std::string_view text) {
  std::string escaped;
  for (const char character : text) {
    switch (character) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += character;
    }
  }
  return escaped;
}

// Appends <tag attributes>text</tag>, the text escaped.
void Element(std::string& html, std::string_view tag, std::string_view text,
             std::string_view attributes = {}) {
  // The attributes are appended unescaped, since they hold their own quotes; a caller that puts
  // free text in one must run Escape on it first, as StallBox does for its title.
  html += "<" + std::string(tag) + (attributes.empty() ? "" : " ") + std::string(attributes) + ">" +
          Escape(text) + "</" + std::string(tag) + ">";
}

// Writes no src, only the catalogue index by which the page finds the card to fill in. Until then
// the alt text carries the caption.
void Picture(std::string& html, const signs::Sign& sign) {
  html += "<img data-sign=\"" + std::to_string(signs::IndexOf(sign)) + "\" alt=\"" +
          Escape(signs::Caption(sign)) + "\">";
}

// These words complete the selectors .m.known, .m.practising and .m.not-asked in kStyle. There is
// no default case, so a compiler can warn when a new Mastery value is not handled; such a value
// would come out as not-asked.
const char* MasteryClass(Mastery mastery) {
  switch (mastery) {
    case Mastery::kKnown:
      return "known";
    case Mastery::kPractising:
      return "practising";
    case Mastery::kNotAsked:
      break;
  }
  return "not-asked";
}

// A mastery swatch with its word, which a screen reader says and the eye does not need.
void MasteryCell(std::string& html, std::string_view tag, Mastery mastery,
                 std::string_view attributes = {}) {
  // The tag already has a class attribute here, so attributes must not bring another: a browser
  // keeps the first and drops the second.
  html += "<" + std::string(tag) + " class=\"m " + MasteryClass(mastery) + "\"" +
          (attributes.empty() ? "" : " ") + std::string(attributes) + ">";
  Element(html, "span", classreport::MasteryWord(mastery), "class=\"word\"");
  html += "</" + std::string(tag) + ">";
}

void StallBox(std::string& html, const classreport::StallFigures& stall, int number) {
  const bool done = stall.finished > 0, played = stall.played > 0;
  // Finished outranks played, because a finished stall has been played too. With played 3 and
  // finished 1 the box is done; with 2 and 0 it is played; with 0 and 0 it is none, which has no
  // rule of its own in kStyle and keeps the plain .s look with a transparent digit.
  const char* kind = done ? "done" : played ? "played" : "none";
  const char* words = done     ? classreport::kStallDoneLegend
                      : played ? classreport::kStallPlayedLegend
                               : "kraam niet gespeeld";
  Element(html, "span", std::to_string(number),
          std::string("class=\"s ") + kind + "\" title=\"" + Escape(words) + "\"");
}

// Draws its samples with the same MasteryCell and StallBox as the table below it, so a change of
// colour or shape reaches the legend by itself.
void Legend(std::string& html) {
  html += "<p class=\"legend\">";
  for (const Mastery mastery : {Mastery::kKnown, Mastery::kPractising, Mastery::kNotAsked}) {
    html += "<span>";
    MasteryCell(html, "span", mastery);
    html += Escape(mastery == Mastery::kKnown        ? classreport::kKnownLegend
                   : mastery == Mastery::kPractising ? classreport::kPractisingLegend
                                                     : classreport::kNotAskedLegend) +
            "</span>";
  }
  // Made-up figures, just enough to steer StallBox: the first has a finished game, the second only
  // a played one. The second relies on finished starting at zero.
  classreport::StallFigures done, played;
  done.played = done.finished = played.played = 1;
  html += "<span>";
  StallBox(html, done, 1);
  html += Escape(classreport::kStallDoneLegend) + "</span><span>";
  StallBox(html, played, 1);
  html += Escape(classreport::kStallPlayedLegend) + "</span></p>";
}

// The class at a glance: a row a pupil, a column a sign, the signs by family.
void Grid(std::string& html, const ClassReport& report) {
  html += "<section class=\"wide\">";
  Element(html, "h1", classreport::kGridTitle);
  Element(html, "p", classreport::GridSubtitle(report), "class=\"sub\"");
  Legend(html);
  // Signs of one family must be next to each other here, as both the gaps and the family headings
  // are found by comparing neighbours.
  const std::vector<const signs::Sign*> columns = classreport::SignsByFamily();
  // The one walk over the columns that the picture, label and pupil rows share, so their gaps fall
  // in the same places. For families A, A, B it gives cell, cell, gap, cell.
  const auto each_column = [&columns](const auto& cell, const auto& gap) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c > 0 && columns[c - 1]->family != columns[c]->family) gap();
      cell(*columns[c]);
    }
  };
  // The four empty columns stand above Nr, Naam, Kent and Kramen. A column added there needs this
  // colspan and the one in the picture row raised too.
  html += "<table class=\"grid\"><thead><tr><th colspan=\"4\"></th>";
  // Takes one family per turn. The inner loop passes at least the sign at c, so end is beyond c
  // and the loop moves on. For A, A, B it writes a heading of colspan 2, a gap and a heading of
  // colspan 1, matching the four columns of each_column.
  for (std::size_t c = 0; c < columns.size();) {
    std::size_t end = c;
    while (end < columns.size() && columns[end]->family == columns[c]->family) ++end;
    if (c > 0) html += "<th class=\"gap\"></th>";
    Element(html, "th", classreport::FamilyName(columns[c]->family),
            "class=\"family\" colspan=\"" + std::to_string(end - c) + "\"");
    c = end;
  }
  html += "</tr><tr><th colspan=\"4\"></th>";
  each_column(
      [&html](const signs::Sign& sign) {
        html += "<th>";
        Picture(html, sign);
        html += "</th>";
      },
      [&html] { html += "<th class=\"gap\"></th>"; });
  html += "</tr><tr><th>Nr</th><th>Naam</th><th>Kent</th><th>Kramen</th>";
  each_column(
      [&html](const signs::Sign& sign) {
        html += "<th class=\"label\">";
        Element(html, "span", signs::Heading(sign));
        html += "</th>";
      },
      [&html] { html += "<th class=\"gap\"></th>"; });
  html += "</tr></thead><tbody>";
  for (const PupilReport& pupil : report.pupils) {
    html += "<tr>";
    Element(html, "td", std::to_string(pupil.number), "class=\"who\"");
    Element(html, "td", pupil.name, "class=\"who\"");
    // The class known does not turn this cell green, as the colour rule asks for m and known
    // together.
    Element(html, "td", classreport::KnownCell(pupil), "class=\"who known\"");
    html += "<td class=\"who\">";
    for (int stall = 1; stall <= classreport::kStalls; ++stall) {
      StallBox(html, pupil.At(stall), stall);
    }
    html += "</td>";
    each_column(
        [&html, &pupil](const signs::Sign& sign) {
          // The cell carries the same data-sign index as the sign's picture, so a lookup of
          // pictures must ask for img elements and not for the attribute alone.
          MasteryCell(html, "td", pupil.Of(sign).mastery(),
                      "data-sign=\"" + std::to_string(signs::IndexOf(sign)) + "\"");
        },
        [&html] { html += "<td class=\"gap\"></td>"; });
    html += "</tr>";
  }
  html += "</tbody></table></section>";
}

void Stalls(std::string& html, const ClassReport& report) {
  html += "<section>";
  Element(html, "h2", classreport::kStallsTitle);
  Element(html, "p", classreport::kStallsSubtitle, "class=\"sub\"");
  html += "<table class=\"stalls\"><thead><tr><th>Nr</th><th>Naam</th>";
  for (int stall = 1; stall <= classreport::kStalls; ++stall) {
    Element(html, "th", "Kraam " + std::to_string(stall));
  }
  html += "</tr></thead><tbody>";
  for (const PupilReport& pupil : report.pupils) {
    html += "<tr>";
    Element(html, "td", std::to_string(pupil.number));
    Element(html, "td", pupil.name);
    for (int stall = 1; stall <= classreport::kStalls; ++stall) {
      // The stalls table is styled with white-space: pre-line, so a newline in this text shows as
      // a new line in the cell. A br tag would not work, as Element escapes it.
      Element(html, "td", classreport::StallCell(pupil.At(stall), stall));
    }
    html += "</tr>";
  }
  html += "</tbody></table>";
  Element(html, "p", classreport::StallNames(), "class=\"note\"");
  Element(html, "p", classreport::kBestGameNote, "class=\"note\"");
  // The heading appears only when something was left out. A report without pupils never gets here;
  // ReportHtml prints these lines itself then.
  if (!report.left_out.empty()) {
    Element(html, "h3", classreport::kLeftOutTitle);
    for (const std::string& line : report.left_out) Element(html, "p", line, "class=\"note\"");
  }
  html += "</section>";
}

void Pupil(std::string& html, const PupilReport& pupil, int this_year) {
  html += "<section class=\"pupil\">";
  Element(html, "h2", classreport::PupilTitle(pupil));
  Element(html, "p", classreport::PupilSubtitle(pupil), "class=\"sub\"");
  if (pupil.listed.empty()) {
    Element(html, "p", classreport::NotPlayed(pupil));
  } else {
    html += "<table class=\"games\"><thead><tr>";
    // The headings must match the cells of GameCells in number and order, or the columns no longer
    // line up.
    for (const char* heading : classreport::kGameHeadings) Element(html, "th", heading);
    html += "</tr></thead><tbody>";
    for (const PlayedGame& game : pupil.listed) {
      html += "<tr>";
      for (const std::string& cell : classreport::GameCells(game, this_year)) {
        Element(html, "td", cell);
      }
      html += "</tr>";
    }
    html += "</tbody></table>";
    if (const std::string note = classreport::ListedNote(pupil); !note.empty()) {
      Element(html, "p", note, "class=\"note\"");
    }
    if (classreport::ListsStallTwo(pupil)) {
      Element(html, "p", classreport::kStallTwoNote, "class=\"note\"");
    }
  }
  // Stands outside the branch above, so a pupil without listed games can get this note as well.
  if (const std::string note = classreport::UnkeptNote(pupil); !note.empty()) {
    Element(html, "p", note);
  }
  // The practise wrapper makes kStyle shrink the sign pictures from 40 by 36pt to 22 by 20pt.
  html += "<div class=\"practise\">";
  Element(html, "h3", classreport::kPractiseTitle);
  const std::vector<const signs::Sign*> practising = classreport::SignsToPractise(pupil);
  if (practising.empty()) Element(html, "p", classreport::kNothingToPractise);
  for (const signs::Sign* sign : practising) {
    html += "<div class=\"sign\">";
    Picture(html, *sign);
    // The inner div keeps caption and answer together as one flex item beside the picture; without
    // it each paragraph would become a column of its own.
    html += "<div>";
    Element(html, "p", signs::Caption(*sign), "class=\"caption\"");
    Element(html, "p", classreport::Answered(pupil.Of(*sign)));
    html += "</div></div>";
  }
  html += "</div>";
  Element(html, "h3", classreport::KnownTitle(pupil));
  Element(html, "p", classreport::KnownList(pupil));
  html += "</section>";
}

void Signs(std::string& html, const ClassReport& report) {
  html += "<section class=\"signs\">";
  Element(html, "h2", classreport::kSignsTitle);
  Element(html, "p", classreport::kSignsSubtitle, "class=\"sub\"");
  // The order is decided by SignsWeakestFirst and kept as it comes. The sign class asks the
  // printer not to split a picture from its lines across two pages.
  for (const classreport::SignSummary& summary : classreport::SignsWeakestFirst(report)) {
    html += "<div class=\"sign\">";
    Picture(html, *summary.sign);
    html += "<div>";
    Element(html, "p", signs::Caption(*summary.sign), "class=\"caption\"");
    for (const std::string& line : classreport::SignLines(report, summary)) {
      Element(html, "p", line);
    }
    html += "</div></div>";
  }
  html += "</section>";
}

}  // namespace

// The stylesheet goes in unescaped, because browsers do not decode entities inside a style element
// and the quotes in its rules would break.
std::string ReportHtml(const ClassReport& report) {
  std::string html =
      "<!doctype html><html lang=\"nl\"><head><meta charset=\"utf-8\">"
      "<title>Wimpelparade: rapport van de klas</title><style>" +
      std::string(kStyle) + "</style></head><body>";
  // Without pupils the tables would be bare headings, so one short section replaces them. The
  // left-out lines are still printed, which tells the reader what was not counted.
  if (report.pupils.empty()) {
    html += "<section>";
    Element(html, "h1", classreport::kEmptyTitle);
    Element(html, "p", classreport::kNoPupils);
    for (const std::string& line : report.left_out) Element(html, "p", line, "class=\"note\"");
    html += "</section>";
  } else {
    // The grid has to come first: kStyle starts a new page before each section except the first,
    // and only the grid's section is put on the landscape page.
    Grid(html, report);
    Stalls(html, report);
    for (const PupilReport& pupil : report.pupils) Pupil(html, pupil, report.made_on.year);
    Signs(html, report);
  }
  // Follows the last section as ordinary content, so it is printed once at the end and not at the
  // foot of each page.
  Element(html, "footer", classreport::Footer("", report.made_on));
  return html + "</body></html>";
}

}  // namespace parade::page
