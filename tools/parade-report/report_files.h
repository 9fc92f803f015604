#pragma once

#include <string>

#include "tools/parade-report/class_data.h"
#include "tools/parade-report/sign_pictures.h"

namespace parade::report {

// The per-pupil, per-sign figures as CSV: UTF-8 with a byte order mark, a header row,
// semicolons between the fields and CRLF line ends, as a Dutch spreadsheet opens it.
std::string ClassCsv(const ClassData& data);

// The report as a PDF: the class page, a page per pupil and the sign pages. made_on is the
// day and time of making, in words.
std::string ClassPdf(const ClassData& data, SignPictures& pictures, const std::string& made_on);

}  // namespace parade::report
