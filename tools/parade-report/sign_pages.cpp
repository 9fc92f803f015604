#include <algorithm>
#include <vector>

#include "tools/parade-report/report_pages.h"

namespace parade::report {
namespace {

using classreport::Mastery;
using classreport::SignSummary;

// Who answered the sign wrong most often, at most three.
std::string MostWrong(const classreport::ClassReport& report, const signs::Sign& sign) {
  std::vector<const classreport::PupilReport*> wrong;
  for (const auto& pupil : report.pupils) {
    if (pupil.Of(sign).wrong > 0) wrong.push_back(&pupil);
  }
  std::stable_sort(wrong.begin(), wrong.end(),
                   [&sign](auto* a, auto* b) { return a->Of(sign).wrong > b->Of(sign).wrong; });
  std::string text;
  for (std::size_t k = 0; k < std::min<std::size_t>(wrong.size(), 3); ++k) {
    text += (k == 0 ? "" : ", ") + wrong[k]->name + " (" +
            std::to_string(wrong[k]->Of(sign).wrong) + "\u00d7)";
  }
  return text.empty() ? "Door iedereen goed beantwoord." : "Vaakst fout: " + text + ".";
}

}  // namespace

void SignPages(Document& document, const classreport::ClassReport& report, SignPictures& pictures) {
  document.NewPage(Orientation::kPortrait);
  Title(document, "De borden, het zwakste eerst",
        "Elk bord uit de kramen, met de goede antwoorden van de hele klas.");
  constexpr double kRow = 60, kPicture = 56;
  for (const SignSummary& summary : classreport::SignsWeakestFirst(report)) {
    if (!document.Fits(kRow)) document.NewPage(Orientation::kPortrait);
    const double y = document.y();
    const double width = document.Width() - kPicture - 10;
    const double x = kMargin + kPicture + 10;
    cairo_surface_t* picture = pictures.Picture(*summary.sign);
    document.Draw(
        [picture, y](cairo_t* cr) { DrawSign(cr, picture, kMargin, y, kPicture, kRow - 8); });
    std::vector<std::string> lines;
    if (summary.answers() == 0) {
      lines.push_back("Nog door niemand gevraagd.");
    } else {
      lines.push_back(std::to_string(classreport::PercentRight(summary.right, summary.answers())) +
                      "% goed: " + std::to_string(summary.right) + " van " +
                      classreport::Plural(summary.answers(), "antwoord", "antwoorden") + ".");
      lines.push_back("Kent het: " + classreport::Plural(summary.known, "leerling", "leerlingen") +
                      "; oefent nog: " + std::to_string(summary.practising) + ".");
      lines.push_back(MostWrong(report, *summary.sign));
    }
    double line_y = y;
    line_y +=
        document.Put(signs::Caption(*summary.sign), x, line_y, width, {.size = 10, .bold = true})
            .height +
        1;
    for (std::string& line : lines) {
      line_y += document.Put(std::move(line), x, line_y, width, {.size = 8.5}).height;
    }
    document.Down(std::max(kRow, line_y - y + 6));
  }
}

}  // namespace parade::report
