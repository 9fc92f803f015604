/*
 * Turns a class report into CSV text, one row for each pair of pupil and sign under a Dutch
 * heading. ClassCsv gathers the cells as plain text, and Row passes each through Field, so quoting
 * and the guard against formulas are applied in one place.
 */
#include "shared/classreport/class_csv.h"

#include <initializer_list>
#include <string_view>

#include "shared/classreport/report_texts.h"

namespace parade::classreport {
namespace {

// A spreadsheet evaluates a cell that starts with one of these, and names come from the
// class file: such a cell is written as text, behind an apostrophe.
bool ReadsAsFormula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@").find(text[0]) != std::string_view::npos;
}

// The apostrophe goes in before the check for quoting, so a cell can get both: =1;2 becomes
// "'=1;2". Quotes inside a quoted cell are doubled.
std::string Field(std::string_view text) {
  std::string field = ReadsAsFormula(text) ? "'" + std::string(text) : std::string(text);
  if (field.find_first_of(";\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char character : field) {
    quoted += character;
    if (character == '"') quoted += '"';
  }
  return quoted + "\"";
}

std::string Row(std::initializer_list<std::string> fields) {
  std::string row;
  // The semicolon depends on the row having text already, so the first cell must not be empty;
  // here it is a heading or a pupil's number.
  for (const std::string& field : fields) row += (row.empty() ? "" : ";") + Field(field);
  return row + "\r\n";
}

}  // namespace

std::string ClassCsv(const ClassReport& report) {
  std::string csv = "\xEF\xBB\xBF" + Row({"Nummer", "Naam", "Bord", "Betekenis", "Stand", "Goed",
                                          "Fout", "Goed (%)", "Laatste antwoord", "Kraam"});
  for (const PupilReport& pupil : report.pupils) {
    for (const signs::Sign& sign : signs::kSigns) {
      const SignMarks& marks = pupil.Of(sign);
      const bool asked = marks.answers() > 0;
      // The name is looked up with last_stall - 1, so a number outside 1 to 7 must give an empty
      // cell instead.
      const bool known_stall = marks.last_stall >= 1 && marks.last_stall <= kStalls;
      csv += Row(
          {std::to_string(pupil.number), pupil.name, signs::RvvName(sign), std::string(sign.name),
           MasteryWord(marks.mastery()), std::to_string(marks.right), std::to_string(marks.wrong),
           asked ? std::to_string(PercentRight(marks.right, marks.answers())) : "",
           asked ? DutchDate(marks.last_date) : "",
           asked && known_stall ? std::to_string(marks.last_stall) + " " +
                                      kStallNames[static_cast<std::size_t>(marks.last_stall - 1)]
                                : ""});
    }
  }
  return csv;
}

}  // namespace parade::classreport
