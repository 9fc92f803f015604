#include <cairo-pdf.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/parade-report/figures.h"
#include "tools/parade-report/report_files.h"

namespace parade::report {
namespace {

// A4 in points.
constexpr double kPageWidth = 595.276;
constexpr double kPageHeight = 841.890;
constexpr double kMargin = 42.0;
constexpr double kBottom = kPageHeight - kMargin;
constexpr double kBodySize = 9.5;
constexpr double kLine = 13.0;
// EGA pixels are 1.37 times as tall as wide; a sign is drawn at this many points a column.
constexpr double kSignScale = 0.5;
constexpr double kPixelAspect = 1.37;

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

std::string TwoDigits(int number) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

// Day, month and year, as Dutch readers write a date.
std::string DutchDate(const PlayedGame& record) {
  return TwoDigits(record.day) + "-" + TwoDigits(record.month) + "-" + TwoDigits(record.year);
}

// Draws pages top to bottom, starting a new page when the next block does not fit.
class Writer {
 public:
  explicit Writer(cairo_t* cr) : cr_(cr) {}

  void Text(double x, std::string_view text, double size = kBodySize, bool bold = false) {
    cairo_select_font_face(cr_, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_move_to(cr_, x, y_);
    cairo_show_text(cr_, std::string(text).c_str());
  }
  // The text in lines that fit the width, each line moving down.
  void Wrapped(double x, std::string_view text, double width, double size = kBodySize) {
    std::string line;
    while (!text.empty()) {
      const std::size_t blank = text.find(' ');
      const std::string_view word = text.substr(0, blank);
      text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
      const std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
      if (!line.empty() && Width(longer, size) > width) {
        Text(x, line, size);
        Down(size * 1.35);
        line = std::string(word);
      } else {
        line = longer;
      }
    }
    if (!line.empty()) {
      Text(x, line, size);
      Down(size * 1.35);
    }
  }
  void Title(std::string_view title, std::string_view subtitle = {}) {
    y_ = kMargin + 16;
    Text(kMargin, title, 16, true);
    Down(20);
    if (!subtitle.empty()) {
      Text(kMargin, subtitle, kBodySize);
      Down(kLine);
    }
    Down(6);
  }
  void Rule(double from, double to) {
    cairo_set_source_rgb(cr_, 0.6, 0.6, 0.6);
    cairo_set_line_width(cr_, 0.5);
    cairo_move_to(cr_, from, y_ + 3);
    cairo_line_to(cr_, to, y_ + 3);
    cairo_stroke(cr_);
  }
  void Down(double points) { y_ += points; }
  bool Fits(double points) const { return y_ + points <= kBottom; }
  void NewPage() {
    cairo_show_page(cr_);
    y_ = kMargin + 16;
  }
  double y() const { return y_; }
  cairo_t* cr() { return cr_; }

 private:
  double Width(const std::string& text, double size) {
    cairo_select_font_face(cr_, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t extents{};
    cairo_text_extents(cr_, text.c_str(), &extents);
    return extents.x_advance;
  }

  cairo_t* cr_;
  double y_ = kMargin;
};

void ClassPage(Writer& page, const ClassData& data, const std::string& made_on) {
  page.Title("Wimpelparade: klassenoverzicht", "Gemaakt op " + made_on);
  constexpr double kNameColumn = kMargin + 18;
  constexpr double kFirstStall = kMargin + 120;
  constexpr double kStallWidth = 56;
  page.Text(kMargin, "Nr", kBodySize, true);
  page.Text(kNameColumn, "Naam", kBodySize, true);
  for (int stall = 1; stall <= kStalls; ++stall) {
    page.Text(kFirstStall + (stall - 1) * kStallWidth, "Stal " + std::to_string(stall), kBodySize,
              true);
  }
  page.Rule(kMargin, kPageWidth - kMargin);
  page.Down(kLine + 2);
  if (data.pupils.empty()) {
    page.Text(kMargin, "Er zijn nog geen leerlingen bekend.");
    page.Down(kLine);
  }
  for (const Pupil& pupil : data.pupils) {
    page.Text(kMargin, std::to_string(pupil.number));
    page.Text(kNameColumn, pupil.name);
    for (int stall = 1; stall <= kStalls; ++stall) {
      const StallFigures figures = FiguresAt(pupil, stall);
      const double x = kFirstStall + (stall - 1) * kStallWidth;
      if (figures.played == 0) {
        page.Text(x, "-", 8);
        continue;
      }
      page.Text(
          x, std::to_string(figures.played) + "x, " + std::to_string(figures.finished) + " af", 8);
      page.Down(10);
      page.Text(x, figures.best < 0 ? "beste: -" : "beste: " + std::to_string(figures.best), 8);
      page.Down(-10);
    }
    page.Down(10);
    page.Rule(kMargin, kPageWidth - kMargin);
    page.Down(kLine + 1);
    if (!page.Fits(kLine * 2)) page.NewPage();
  }
  page.Down(kLine);
  page.Text(kMargin, "Stallen", kBodySize, true);
  page.Down(kLine);
  for (int stall = 1; stall <= kStalls; ++stall) {
    page.Text(kMargin, std::to_string(stall) + ") " + kStallNames[stall - 1]);
    page.Down(kLine);
  }
  page.Down(4);
  page.Wrapped(kMargin,
               "Per stal: hoe vaak gespeeld, hoe vaak uitgespeeld (af) en het beste spel: de "
               "meeste goede antwoorden, bij stal 2 de minste beurten van een uitgespeeld spel.",
               kPageWidth - 2 * kMargin);
  if (!data.skipped.empty()) {
    page.Down(kLine);
    page.Text(kMargin, "Niet alles was leesbaar", kBodySize, true);
    page.Down(kLine);
    for (const std::string& line : data.skipped)
      page.Wrapped(kMargin, line, kPageWidth - 2 * kMargin);
  }
  page.NewPage();
}

void PupilPage(Writer& page, const Pupil& pupil) {
  int minutes = 0, seconds = 0;
  for (const PlayedGame& record : pupil.records) {
    minutes += record.minutes;
    seconds += record.seconds;
  }
  minutes += seconds / 60;
  page.Title("Leerling " + std::to_string(pupil.number) + ": " + pupil.name,
             std::to_string(pupil.records.size()) + "x gespeeld, speeltijd " +
                 std::to_string(minutes / 60) + ":" + TwoDigits(minutes % 60) + ":" +
                 TwoDigits(seconds % 60));
  constexpr double kColumns[] = {kMargin,       kMargin + 62,  kMargin + 220, kMargin + 250,
                                 kMargin + 300, kMargin + 350, kMargin + 390};
  const char* const headings[] = {"Datum", "Stal", "Af", "Tijd", "Beurten", "Goed", "Fout"};
  for (std::size_t c = 0; c < 7; ++c) page.Text(kColumns[c], headings[c], kBodySize, true);
  page.Rule(kMargin, kPageWidth - kMargin);
  page.Down(kLine + 2);
  if (pupil.records.empty()) {
    page.Text(kMargin, pupil.name + " heeft nog niet gespeeld.");
    page.Down(kLine);
  }
  for (const PlayedGame& record : pupil.records) {
    const bool known = record.game_number >= 1 && record.game_number <= kStalls;
    const std::string cells[] = {
        DutchDate(record),
        known ? std::to_string(record.game_number) + " " + kStallNames[record.game_number - 1]
              : std::to_string(record.game_number),
        record.finished() ? "ja" : "nee",
        std::to_string(record.minutes) + ":" + TwoDigits(record.seconds),
        std::to_string(record.counts[0]),
        std::to_string(record.counts[1]),
        std::to_string(record.counts[2])};
    for (std::size_t c = 0; c < 7; ++c) page.Text(kColumns[c], cells[c]);
    page.Down(kLine);
    if (!page.Fits(kLine)) page.NewPage();
  }
  // The signs this pupil still gets wrong, weakest first.
  std::vector<std::pair<const signs::Sign*, Tally>> practise;
  for (const signs::Sign& sign : signs::kSigns) {
    const Tally tally = TallyOf(pupil, sign.code);
    if (tally.wrong > 0) practise.emplace_back(&sign, tally);
  }
  std::stable_sort(practise.begin(), practise.end(), [](const auto& a, const auto& b) {
    return static_cast<long>(a.second.right) * b.second.answers() <
           static_cast<long>(b.second.right) * a.second.answers();
  });
  page.Down(kLine);
  if (!page.Fits(kLine * 3)) page.NewPage();
  page.Text(kMargin, "Nog oefenen", kBodySize, true);
  page.Down(kLine);
  std::string list;
  for (const auto& [sign, tally] : practise) {
    list += (list.empty() ? "" : ", ") + std::string(sign->code) + " " + std::string(sign->name) +
            " (" + std::to_string(tally.right) + " van " + std::to_string(tally.answers()) +
            " goed)";
  }
  page.Wrapped(kMargin, list.empty() ? "Geen borden fout beantwoord." : list,
               kPageWidth - 2 * kMargin);
  page.NewPage();
}

void SignPages(Writer& page, const ClassData& data, SignPictures& pictures) {
  page.Title("Borden: wat de klas weet, zwakste eerst",
             "Elk bord uit de stallen, met het aandeel goede antwoorden van de hele klas.");
  constexpr double kTextColumn = kMargin + 62;
  constexpr double kRow = 56;
  for (const SignFigures& figures : SignsWeakestFirst(data)) {
    if (!page.Fits(kRow)) {
      page.NewPage();
    }
    const double top = page.y() - 10;
    if (cairo_surface_t* picture = pictures.Picture(*figures.sign)) {
      cairo_t* cr = page.cr();
      cairo_save(cr);
      cairo_translate(cr, kMargin, top);
      cairo_scale(cr, kSignScale, kSignScale * kPixelAspect);
      cairo_set_source_surface(cr, picture, 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    page.Text(kTextColumn, std::string(figures.sign->code) + "  " + std::string(figures.sign->name),
              kBodySize + 1, true);
    page.Down(kLine + 1);
    const Tally& all = figures.all;
    if (all.answers() == 0) {
      page.Text(kTextColumn, "Nog door niemand gevraagd.");
    } else {
      page.Text(kTextColumn, std::to_string(all.percent_right()) +
                                 "% goed: " + std::to_string(all.right) + " van " +
                                 std::to_string(all.answers()) + " antwoorden");
      page.Down(kLine);
      std::string wrong;
      int shown = 0;
      for (const PupilSign& pupil : figures.pupils) {
        if (pupil.tally.wrong == 0 || shown == 3) break;
        wrong += (wrong.empty() ? "" : ", ") + data.pupils[pupil.pupil].name + " (" +
                 std::to_string(pupil.tally.wrong) + "x)";
        ++shown;
      }
      page.Text(kTextColumn,
                wrong.empty() ? "Door iedereen goed beantwoord." : "Vaakst fout: " + wrong);
    }
    page.Down(kRow - kLine - 1);
  }
}

}  // namespace

std::string ClassPdf(const ClassData& data, SignPictures& pictures, const std::string& made_on) {
  std::string pdf;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(Append, &pdf, kPageWidth, kPageHeight);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, "Wimpelparade klassenrapport");
  cairo_t* cr = cairo_create(surface);
  Writer page(cr);
  ClassPage(page, data, made_on);
  for (const Pupil& pupil : data.pupils) PupilPage(page, pupil);
  SignPages(page, data, pictures);
  cairo_show_page(cr);
  const cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) return {};
  return pdf;
}

}  // namespace parade::report
