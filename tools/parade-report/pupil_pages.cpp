#include <algorithm>
#include <array>
#include <vector>

#include "tools/parade-report/pdf_table.h"
#include "tools/parade-report/report_pages.h"

namespace parade::report {
namespace {

using classreport::Mastery;
using classreport::PupilReport;
using classreport::SignMarks;

constexpr Colour kBlack{0, 0, 0};
constexpr Colour kLightRule{0.75, 0.75, 0.75};
constexpr double kGameRow = 12.5;
constexpr std::array<double, 7> kGameColumns = {64, 150, 26, 36, 46, 40, 40};
constexpr double kGamesWidth = [] {
  double width = 0;
  for (const double column : kGameColumns) width += column;
  return width;
}();
// The cells' texts are short and fixed, and stall 2's words run on into the wrong column,
// which it leaves empty.
const Style kCell{.size = 8};
const Style kHeading{.size = 8, .bold = true};

// What a game's counts say. Stall 2 writes 8 right and 0 wrong into every record, a game
// stopped before anything was judged too: those are no answers, so they are not shown as such.
std::array<std::string, 7> GameCells(const PlayedGame& game, int this_year) {
  const auto count = [](int value) {
    return value == kUnfilledByte ? std::string("**") : std::to_string(value);
  };
  const bool pairs = game.game_number == 2;
  char time[16];
  std::snprintf(time, sizeof time, "%d:%02d", game.minutes, game.seconds);
  return {classreport::DutchDate(classreport::DayPlayed(game, this_year)),
          std::to_string(game.game_number) + " " +
              classreport::kStallNames[static_cast<std::size_t>(game.game_number - 1)],
          game.finished() ? "ja" : "nee",
          time,
          count(game.counts[0]),
          pairs ? (game.finished() ? "alle 8 paren" : "geen telling") : count(game.counts[1]),
          pairs ? "" : count(game.counts[2])};
}

void Games(Document& document, const PupilReport& pupil, int this_year) {
  if (pupil.listed.empty()) {
    document.Paragraph(pupil.name + " heeft nog niet gespeeld.");
    return;
  }
  Table table(document, 15, [&document](cairo_t* cr, double y) {
    const std::string headings[] = {"Datum", "Kraam", "Af", "Tijd", "Beurten", "Goed", "Fout"};
    Show(cr, document.Row(headings, kGameColumns, kHeading), kMargin, y);
    Rule(cr, kMargin, kMargin + kGamesWidth, y + 12, kBlack, 0.6);
  });
  bool pairs = false;
  for (const PlayedGame& game : pupil.listed) {
    pairs = pairs || game.game_number == 2;
    table.Row(kGameRow, [&document, game, this_year](cairo_t* cr, double y) {
      Show(cr, document.Row(GameCells(game, this_year), kGameColumns, kCell), kMargin, y + 1.5);
      Rule(cr, kMargin, kMargin + kGamesWidth, y + kGameRow, kLightRule, 0.3);
    });
  }
  document.Down(5);
  if (pupil.games > static_cast<long>(pupil.listed.size())) {
    document.Paragraph("Dit zijn de laatste " + std::to_string(pupil.listed.size()) + " van de " +
                           classreport::Thousands(pupil.games) +
                           " spellen; geteld zijn ze allemaal.",
                       {.size = 8});
  }
  if (pairs) {
    document.Paragraph(
        "Kraam 2 (Je mag hier niet...) bewaart bij elk spel 8 goed en 0 fout, ook bij een spel "
        "dat gestopt is voordat er iets beoordeeld was; die getallen zeggen dus niets. Af "
        "betekent daar: alle 8 paren gevonden. Wat de leerling bij elk bord goed en fout deed, "
        "staat hieronder bij de borden.",
        {.size = 8});
  }
}

std::string Answered(const SignMarks& marks) {
  std::string text = std::to_string(marks.right) + " van " +
                     classreport::Plural(marks.answers(), "antwoord", "antwoorden") +
                     " goed; het laatste op " + classreport::DutchDate(marks.last_date);
  if (marks.last_stall >= 1 && marks.last_stall <= classreport::kStalls) {
    text += " (kraam " + std::to_string(marks.last_stall) + ")";
  }
  return text;
}

// Games whose answers the log could not keep: the signs of those games count less than the
// pupil answered, so the teacher should know which.
void Unkept(Document& document, const PupilReport& pupil) {
  if (pupil.unkept.empty()) return;
  std::string games;
  for (const UnkeptAnswers& unkept : pupil.unkept) {
    games += (games.empty() ? "" : ", ") + std::string("kraam ") + std::to_string(unkept.game) +
             " op " + classreport::DutchDate(classreport::LogDay(unkept.date)) + " vanaf " +
             unkept.time;
  }
  document.Down(4);
  document.Paragraph("Antwoorden niet bewaard: " + games +
                         ". De borden van die spellen tellen hieronder niet helemaal mee.",
                     {.size = 8.5});
}

void Practise(Document& document, const PupilReport& pupil, SignPictures& pictures) {
  std::vector<const signs::Sign*> practising;
  std::string known;
  int known_count = 0;
  for (const signs::Sign& sign : signs::kSigns) {
    const Mastery mastery = pupil.Of(sign).mastery();
    if (mastery == Mastery::kPractising) practising.push_back(&sign);
    if (mastery == Mastery::kKnown) {
      known += (known.empty() ? "" : ", ") + signs::Heading(sign);
      ++known_count;
    }
  }
  std::stable_sort(practising.begin(), practising.end(), [&pupil](auto* a, auto* b) {
    const SignMarks &x = pupil.Of(*a), &y = pupil.Of(*b);
    return static_cast<long>(x.right) * y.answers() < static_cast<long>(y.right) * x.answers();
  });
  document.Down(6);
  if (!document.Fits(40)) document.NewPage(Orientation::kPortrait);
  document.Paragraph("Nog oefenen", {.size = 10, .bold = true});
  if (practising.empty()) document.Paragraph("Geen borden om nog te oefenen.", {.size = 8.5});
  constexpr double kRow = 26, kPicture = 30;
  for (const signs::Sign* sign : practising) {
    if (!document.Fits(kRow)) document.NewPage(Orientation::kPortrait);
    const double y = document.y();
    cairo_surface_t* picture = pictures.Picture(*sign);
    document.Draw(
        [picture, y](cairo_t* cr) { DrawSign(cr, picture, kMargin, y, kPicture - 4, kRow - 3); });
    const double text_width = document.Width() - kPicture - 8;
    const double caption = document
                               .Put(signs::Caption(*sign), kMargin + kPicture + 4, y + 2,
                                    text_width, {.size = 8.5, .bold = true})
                               .height;
    document.Put(Answered(pupil.Of(*sign)), kMargin + kPicture + 4, y + 3 + caption, text_width,
                 {.size = 8});
    document.Down(kRow);
  }
  document.Down(4);
  document.Paragraph("Kent het (" + std::to_string(known_count) + ")", {.size = 10, .bold = true});
  document.Paragraph(known.empty() ? "Nog geen bord." : known + ".", {.size = 8.5});
}

}  // namespace

void PupilPages(Document& document, const classreport::ClassReport& report,
                SignPictures& pictures) {
  for (const PupilReport& pupil : report.pupils) {
    document.NewPage(Orientation::kPortrait);
    Title(document, std::to_string(pupil.number) + ". " + pupil.name,
          (pupil.games == 0 ? std::string("Nog niet gespeeld.")
                            : std::to_string(pupil.games) + "\u00d7 gespeeld, speeltijd " +
                                  classreport::PlayTime(pupil.play_seconds) + ".") +
              " Kent " + std::to_string(pupil.Known()) + " van de " +
              std::to_string(classreport::kSignCount) + " borden.");
    Games(document, pupil, report.made_on.year);
    Unkept(document, pupil);
    Practise(document, pupil, pictures);
  }
}

}  // namespace parade::report
