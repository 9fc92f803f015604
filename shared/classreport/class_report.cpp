/*
 * Works out the figures and texts that a report shows from the counts gathered per pupil.
 * SignMarks::Add takes in one answer at a time, and mastery, percentages and class totals are
 * derived from the stored counts when asked for. Answers must be added in the order they were
 * given, because mastery looks at the last two. The remaining functions order the signs and format
 * dates, times and numbers in the Dutch way.
 */
#include "shared/classreport/class_report.h"

#include <algorithm>
#include <cstdio>

namespace parade::classreport {

const std::array<const char*, kStalls> kStallNames = {"Pas op...-borden",
                                                      "Je mag hier niet...-borden",
                                                      "Je moet hier...-borden",
                                                      "Kijk hier is...-borden",
                                                      "Overhoring",
                                                      "Diashow",
                                                      "Paalklimmen met 2 borden"};

std::string DutchDate(const Date& date) {
  // The remainders bound the width of each part, so that any date fits in the 16 characters.
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.day % 100, date.month % 100,
                date.year % 10000);
  return text;
}

Date LogDay(std::string_view date) {
  // Takes the characters as digits without checking them, so the date must already have the form
  // 1995-03-27: day at 8, month at 5, year at 0.
  const auto number = [date](std::size_t from, std::size_t count) {
    int value = 0;
    for (const char digit : date.substr(from, count)) value = value * 10 + (digit - '0');
    return value;
  };
  return {number(8, 2), number(5, 2), number(0, 4)};
}

Date DayPlayed(const PlayedGame& game, int this_year) {
  // Steps back 0 to 99 years from next year to the first year with the same last two digits. With
  // this_year 1995, a 96 gives 1996 and a 97 gives 1897. Adding 100 and taking the remainder again
  // keeps the step from being negative.
  int year = this_year + 1 - ((this_year + 1 - game.year) % 100 + 100) % 100;
  return {game.day, game.month, year};
}

Mastery SignMarks::mastery() const {
  if (answers() == 0) return Mastery::kNotAsked;
  // before_last_right is still false after a single answer, so that case is let through
  // separately. A right answer after a wrong one is still practising.
  const bool known = last_right && (answers() == 1 || before_last_right);
  return known ? Mastery::kKnown : Mastery::kPractising;
}

void SignMarks::Add(bool judged_right, const Date& date, int stall) {
  ++(judged_right ? right : wrong);
  // The older judgement must be saved before last_right is overwritten.
  before_last_right = last_right;
  last_right = judged_right;
  last_date = date;
  last_stall = stall;
}

int PercentRight(int right, int answers) {
  // Adding half the divisor rounds in whole numbers, halves upwards: 2 of 3 gives 403 / 6 = 67,
  // and 1 of 8 gives 208 / 16 = 13.
  return answers == 0 ? 0 : (200 * right + answers) / (2 * answers);
}

int PupilReport::Known() const {
  return static_cast<int>(std::count_if(signs.begin(), signs.end(), [](const SignMarks& marks) {
    return marks.mastery() == Mastery::kKnown;
  }));
}

int PupilReport::FinishedStalls() const {
  return static_cast<int>(std::count_if(
      stalls.begin(), stalls.end(), [](const StallFigures& stall) { return stall.finished > 0; }));
}

std::vector<SignSummary> SignsWeakestFirst(const ClassReport& report) {
  std::vector<SignSummary> summaries;
  for (const signs::Sign& sign : signs::kSigns) {
    SignSummary summary{&sign};
    for (const PupilReport& pupil : report.pupils) {
      const SignMarks& marks = pupil.Of(sign);
      summary.right += marks.right;
      summary.wrong += marks.wrong;
      if (marks.mastery() == Mastery::kKnown) ++summary.known;
      if (marks.mastery() == Mastery::kPractising) ++summary.practising;
    }
    summaries.push_back(summary);
  }
  // Compared as fractions, so that rounding never reorders.
  std::stable_sort(summaries.begin(), summaries.end(),
                   [](const SignSummary& a, const SignSummary& b) {
                     const bool a_asked = a.answers() > 0, b_asked = b.answers() > 0;
                     // Signs without answers go last and compare as equal, so the stable sort
                     // leaves them in catalogue order.
                     if (a_asked != b_asked) return a_asked;
                     if (!a_asked) return false;
                     // Multiplying crosswise compares the shares without dividing: 1 of 3 against
                     // 2 of 5 gives 5 < 6, so the first is weaker. On equal shares, such as 1 of 2
                     // and 2 of 4, the sign with more wrong answers comes first.
                     const long left = static_cast<long>(a.right) * b.answers();
                     const long right = static_cast<long>(b.right) * a.answers();
                     if (left != right) return left < right;
                     return a.wrong > b.wrong;
                   });
  return summaries;
}

std::vector<const signs::Sign*> SignsByFamily() {
  std::vector<const signs::Sign*> ordered;
  // This list sets the order of the result; a sign of a family not named here would be left out.
  for (const signs::Family family : {signs::Family::kWarning, signs::Family::kProhibition,
                                     signs::Family::kMandatory, signs::Family::kInformation}) {
    for (const signs::Sign& sign : signs::kSigns) {
      if (sign.family == family) ordered.push_back(&sign);
    }
  }
  return ordered;
}

const char* FamilyName(signs::Family family) {
  switch (family) {
    case signs::Family::kWarning:
      return "Pas op...";
    case signs::Family::kProhibition:
      return "Je mag hier niet...";
    case signs::Family::kMandatory:
      return "Je moet hier...";
    case signs::Family::kInformation:
      return "Kijk hier is...";
  }
  return "";
}

std::string PlayTime(long seconds) {
  char text[32];
  // Hours are not wrapped at 24, while minutes and seconds stay below 60: 3,725 seconds become
  // 1:02:05.
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

std::string Plural(long count, const char* one, const char* more) {
  return Thousands(count) + " " + (count == 1 ? one : more);
}

std::string Thousands(long number) {
  const std::string digits = std::to_string(number);
  std::string grouped;
  for (std::size_t k = 0; k < digits.size(); ++k) {
    const std::size_t left = digits.size() - k;
    // A point goes in where a multiple of three digits is left: 32767 has three left at k = 2 and
    // becomes 32.767. The test for the minus sign keeps -123 from becoming -.123.
    if (k > 0 && left % 3 == 0 && digits[k - 1] != '-') grouped += '.';
    grouped += digits[k];
  }
  return grouped;
}

}  // namespace parade::classreport
