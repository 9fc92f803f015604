/*
 * Puts the class report together in one Document: the class, pupil and sign pages in that order,
 * or a single titled notice when there are no pupils.
 */
#include "tools/parade-report/report_pdf.h"

#include "shared/classreport/report_texts.h"
#include "tools/parade-report/report_pages.h"

namespace parade::report {

std::string ClassPdf(const classreport::ClassReport& report, SignPictures& pictures,
                     const std::string& class_name) {
  Document document;
  if (report.pupils.empty()) {
    document.NewPage(Orientation::kPortrait);
    Title(document, classreport::kEmptyTitle, "");
    document.Paragraph(classreport::kNoPupils);
    // ClassPages, which otherwise tells what was left out, does not run here.
    for (const std::string& line : report.left_out) document.Paragraph(line, {.size = 8});
  } else {
    ClassPages(document, report, pictures);
    PupilPages(document, report, pictures);
    SignPages(document, report, pictures);
  }
  // Both branches end here, so the notice gets the same footer.
  return document.Finish("Wimpelparade klassenrapport " + class_name,
                         classreport::Footer(class_name, report.made_on));
}

}  // namespace parade::report
