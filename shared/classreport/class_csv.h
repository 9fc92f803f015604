#pragma once

#include <string>

#include "shared/classreport/class_report.h"

namespace parade::classreport {

// The report as CSV: a row for every pupil and every sign, those never asked and pupils who
// never played included, each with its figures, the day of the last answer and its stall.
// UTF-8 with a byte order mark, semicolons and CRLF line ends, as a Dutch spreadsheet opens
// it; no cell is read as a formula.
std::string ClassCsv(const ClassReport& report);

}  // namespace parade::classreport
