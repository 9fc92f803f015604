#include "tools/parade-report/report_pdf.h"

#include "tools/parade-report/report_pages.h"

namespace parade::report {

std::string ClassPdf(const classreport::ClassReport& report, SignPictures& pictures,
                     const std::string& class_name) {
  Document document;
  if (report.pupils.empty()) {
    document.NewPage(Orientation::kPortrait);
    Title(document, "Wimpelparade: klassenrapport", "");
    document.Paragraph(
        "Er zijn nog geen leerlingen bekend. Zet de namen van de klas in het leerkrachtenmenu van "
        "de Wimpelparade; zodra zij gespeeld hebben, staat hier wat zij van de borden weten.");
    for (const std::string& line : report.left_out) document.Paragraph(line, {.size = 8});
  } else {
    ClassPages(document, report, pictures);
    PupilPages(document, report, pictures);
    SignPages(document, report, pictures);
  }
  return document.Finish("Wimpelparade klassenrapport " + class_name,
                         "Wimpelparade, klassenrapport van " + class_name + ", gemaakt op " +
                             classreport::DutchDate(report.made_on));
}

}  // namespace parade::report
