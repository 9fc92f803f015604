#pragma once

#include <string>

#include "shared/classreport/class_report.h"

namespace parade::page {

// The class report as the page shows and prints it, with the PDF's words and pages: the class
// at a glance, the stalls and what was left out, a page per pupil, the signs weakest first. A
// sign's picture is an <img data-sign="N"> (N its place in the catalogue) that the page fills
// with the sign's card.
std::string ReportHtml(const classreport::ClassReport& report);

}  // namespace parade::page
