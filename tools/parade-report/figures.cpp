/*
 * Counts each pupil's game records and logged answers, and ranks the catalogue's signs from them.
 * SignsWeakestFirst calls TallyOf for every pupil and every sign, so each answer log is walked
 * once per sign. The functions keep nothing between calls and can be used in any order.
 */
#include "tools/parade-report/figures.h"

#include <algorithm>

namespace parade::report {

const std::array<const char*, kStalls> kStallNames = {"Pas op...-borden",
                                                      "Je mag hier niet...-borden",
                                                      "Je moet hier...-borden",
                                                      "Kijk hier is...-borden",
                                                      "Overhoring",
                                                      "Diashow",
                                                      "Paalklimmen met 2 borden"};

int Tally::percent_right() const {
  // Adding half the divisor before the integer division rounds halves up: 1 right of 8 gives (200
  // + 8) / 16 = 13. Without answers the result is 0, which also avoids dividing by zero.
  return answers() == 0 ? 0 : (200 * right + answers()) / (2 * answers());
}

StallFigures FiguresAt(const Pupil& pupil, int stall) {
  StallFigures figures;
  for (const PlayedGame& record : pupil.records) {
    if (record.game_number != stall) continue;
    ++figures.played;
    if (record.finished()) ++figures.finished;
    // At stall 2 a lower count wins, so the -1 of "none yet" needs its own test. Elsewhere
    // unfinished games count towards the best too.
    if (stall == 2) {
      if (record.finished() && (figures.best < 0 || record.counts[0] < figures.best)) {
        figures.best = record.counts[0];
      }
    } else {
      figures.best = std::max(figures.best, record.counts[1]);
    }
  }
  return figures;
}

Tally TallyOf(const Pupil& pupil, std::string_view code) {
  Tally tally;
  for (const LoggedAnswer& answer : pupil.answers) {
    // An answer that names several signs counts for each of them, but once per sign even if its
    // codes repeat.
    if (std::find(answer.codes.begin(), answer.codes.end(), code) == answer.codes.end()) continue;
    ++(answer.right ? tally.right : tally.wrong);
  }
  return tally;
}

std::vector<SignFigures> SignsWeakestFirst(const ClassData& data) {
  std::vector<SignFigures> signs;
  for (const signs::Sign& sign : signs::kSigns) {
    SignFigures figures;
    figures.sign = &sign;
    for (std::size_t p = 0; p < data.pupils.size(); ++p) {
      const Tally tally = TallyOf(data.pupils[p], sign.code);
      if (tally.answers() == 0) continue;
      figures.all.right += tally.right;
      figures.all.wrong += tally.wrong;
      figures.pupils.push_back({p, tally});
    }
    std::stable_sort(
        figures.pupils.begin(), figures.pupils.end(),
        [](const PupilSign& a, const PupilSign& b) { return a.tally.wrong > b.tally.wrong; });
    signs.push_back(std::move(figures));
  }
  // Compared as fractions, so that rounding never reorders.
  std::stable_sort(signs.begin(), signs.end(), [](const SignFigures& a, const SignFigures& b) {
    const bool a_asked = a.all.answers() > 0, b_asked = b.all.answers() > 0;
    if (a_asked != b_asked) return a_asked;
    // Two unanswered signs compare equal, so the stable sort leaves them in catalogue order.
    if (!a_asked) return false;
    // Cross-multiplied shares: 1 of 3 against 2 of 5 compares 1 * 5 with 2 * 3, and 5 < 6 puts the
    // first sign ahead as weaker.
    const long left = static_cast<long>(a.all.right) * b.all.answers();
    const long right = static_cast<long>(b.all.right) * a.all.answers();
    if (left != right) return left < right;
    return a.all.wrong > b.all.wrong;
  });
  return signs;
}

}  // namespace parade::report
