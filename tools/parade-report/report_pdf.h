#pragma once

#include <string>

#include "shared/classreport/class_report.h"
#include "tools/parade-report/sign_pictures.h"

namespace parade::report {

// The report as a PDF: the class at a glance, the stalls, a page per pupil and the signs; for
// a class without pupils one page that says so. Every page's footer names the class and the
// day the report was made.
std::string ClassPdf(const classreport::ClassReport& report, SignPictures& pictures,
                     const std::string& class_name);

}  // namespace parade::report
