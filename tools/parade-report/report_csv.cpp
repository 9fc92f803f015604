/*
 * Builds the CSV text of a class: ClassCsv walks every pupil against every sign, TallyOf gives the
 * figures, and Row and Field turn them into a quoted line.
 */
#include <string_view>

#include "tools/parade-report/figures.h"
#include "tools/parade-report/report_files.h"

namespace parade::report {
namespace {

// Quotes only where a separator, quote or line end asks for it, doubling inner quotes: a;"b"
// becomes "a;""b""".
std::string Field(std::string_view text) {
  if (text.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char character : text) {
    quoted += character;
    if (character == '"') quoted += '"';
  }
  return quoted + "\"";
}

// An empty row marks the first field, so that field must have text; here it is a heading or the
// pupil's number.
std::string Row(std::initializer_list<std::string> fields) {
  std::string row;
  for (const std::string& field : fields) row += (row.empty() ? "" : ";") + Field(field);
  return row + "\r\n";
}

}  // namespace

std::string ClassCsv(const ClassData& data) {
  std::string csv =
      "\xEF\xBB\xBF" + Row({"Nummer", "Naam", "Bord", "Betekenis", "Goed", "Fout", "Goed (%)"});
  for (const Pupil& pupil : data.pupils) {
    for (const signs::Sign& sign : signs::kSigns) {
      const Tally tally = TallyOf(pupil, sign.code);
      if (tally.answers() == 0) continue;
      csv += Row({std::to_string(pupil.number), pupil.name, std::string(sign.code),
                  std::string(sign.name), std::to_string(tally.right), std::to_string(tally.wrong),
                  std::to_string(tally.percent_right())});
    }
  }
  return csv;
}

}  // namespace parade::report
