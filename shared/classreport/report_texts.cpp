/*
 * Turns the figures of a class report into Dutch text and puts signs and pupils in the order in
 * which they are shown. The functions keep no state and leave the report unchanged: each reads
 * what it is given and returns text, or pointers to signs in the catalogue. Counts and dates go
 * through shared helpers such as Plural and DutchDate, so the wording stays the same from cell to
 * cell. A pupil without games or a sign without answers gets a sentence of its own.
 */
#include "shared/classreport/report_texts.h"

#include <algorithm>
#include <cstdio>

namespace parade::classreport {
namespace {

// Most right answers a game of the stall can have; stall 2 counts turns instead.
constexpr int kMostRight[kStalls] = {12, 8, 12, 17, 22, 8, 5};

// Who answered the sign wrong most often, at most three.
std::string MostWrong(const ClassReport& report, const signs::Sign& sign) {
  // Pointers into report.pupils avoid copying the pupils; they hold because the report is not
  // changed here.
  std::vector<const PupilReport*> wrong;
  for (const auto& pupil : report.pupils) {
    if (pupil.Of(sign).wrong > 0) wrong.push_back(&pupil);
  }
  // The stable sort keeps pupils with equal counts in report order: with A 2, B 3 and C 2 wrong
  // the result is B, A, C.
  std::stable_sort(wrong.begin(), wrong.end(),
                   [&sign](auto* a, auto* b) { return a->Of(sign).wrong > b->Of(sign).wrong; });
  std::string text;
  for (std::size_t k = 0; k < std::min<std::size_t>(wrong.size(), 3); ++k) {
    text += (k == 0 ? "" : ", ") + wrong[k]->name + " (" +
            std::to_string(wrong[k]->Of(sign).wrong) + "\u00d7)";
  }
  return text.empty() ? "Door iedereen goed beantwoord." : "Vaakst fout: " + text + ".";
}

}  // namespace

std::string Footer(const std::string& class_name, const Date& made_on) {
  return "Wimpelparade, klassenrapport" + (class_name.empty() ? "" : " van " + class_name) +
         ", gemaakt op " + DutchDate(made_on);
}

std::string GridSubtitle(const ClassReport& report) {
  return Plural(static_cast<long>(report.pupils.size()), "leerling", "leerlingen") +
         "; per leerling elk bord, en de kramen die de leerling heeft gespeeld." +
         (report.left_out.empty() ? ""
                                  : " Let op: niet alles is meegeteld (zie 'Niet meegeteld').");
}

const char* MasteryWord(Mastery mastery) {
  switch (mastery) {
    case Mastery::kKnown:
      return "kent het";
    case Mastery::kPractising:
      return "oefent nog";
    case Mastery::kNotAsked:
      // Leaves the switch for the final return, which also gives a value outside the enumeration a
      // text.
      break;
  }
  return "nog niet gevraagd";
}

std::string KnownCell(const PupilReport& pupil) {
  return std::to_string(pupil.Known()) + " van " + std::to_string(kSignCount);
}

// Needs a number from 1 to kStalls, since the maximum is picked at number - 1. Stall 1 with 3
// played, 1 finished and a best of 8 ends in "beste: 8 van 12".
std::string StallCell(const StallFigures& stall, int number) {
  if (stall.played == 0) return "-";
  std::string text = std::to_string(stall.played) + "\u00d7 gespeeld\n" +
                     std::to_string(stall.finished) + "\u00d7 af";
  // A negative best means there is no best game to show; a best of 0 is a score and is shown.
  if (stall.best < 0) return text;
  if (number == 2) return text + "\nbeste: " + Plural(stall.best, "beurt", "beurten");
  return text + "\nbeste: " + std::to_string(stall.best) + " van " +
         std::to_string(kMostRight[number - 1]);
}

std::string StallNames() {
  std::string names;
  for (int stall = 1; stall <= kStalls; ++stall) {
    // The std::string makes this a sum of strings: the separator and "kraam " are both character
    // pointers, which cannot be added.
    names += (stall == 1 ? "" : ", ") + std::string("kraam ") + std::to_string(stall) + " = " +
             kStallNames[static_cast<std::size_t>(stall - 1)];
  }
  return names + ".";
}

std::string PupilTitle(const PupilReport& pupil) {
  return std::to_string(pupil.number) + ". " + pupil.name;
}

std::string PupilSubtitle(const PupilReport& pupil) {
  return (pupil.games == 0 ? std::string("Nog niet gespeeld.")
                           : std::to_string(pupil.games) + "\u00d7 gespeeld, speeltijd " +
                                 PlayTime(pupil.play_seconds) + ".") +
         " Kent " + std::to_string(pupil.Known()) + " van de " + std::to_string(kSignCount) +
         " borden.";
}

std::string NotPlayed(const PupilReport& pupil) {
  return pupil.name + " heeft nog niet gespeeld.";
}

// What a game's counts say. Stall 2 writes 8 right and 0 wrong into every record, a game
// stopped before anything was judged too: those are no answers, so they are not shown as such.
std::array<std::string, 7> GameCells(const PlayedGame& game, int this_year) {
  // The value kUnfilledByte shows as two asterisks, so it cannot be read as a count.
  const auto count = [](int value) {
    return value == kUnfilledByte ? std::string("**") : std::to_string(value);
  };
  const bool pairs = game.game_number == 2;
  char time[16];
  std::snprintf(time, sizeof time, "%d:%02d", game.minutes, game.seconds);
  // The cells follow the order of kGameHeadings. The game number must lie in 1 to kStalls, because
  // it indexes kStallNames. For stall 2 only the first count is shown as a number.
  return {DutchDate(DayPlayed(game, this_year)),
          std::to_string(game.game_number) + " " +
              kStallNames[static_cast<std::size_t>(game.game_number - 1)],
          game.finished() ? "ja" : "nee",
          time,
          count(game.counts[0]),
          pairs ? (game.finished() ? "alle 8 paren" : "geen telling") : count(game.counts[1]),
          pairs ? "" : count(game.counts[2])};
}

std::string ListedNote(const PupilReport& pupil) {
  // The total is compared with what the list holds: 60 games with 40 listed give the note, 40 with
  // 40 give none.
  if (pupil.games <= static_cast<long>(pupil.listed.size())) return "";
  return "Dit zijn de laatste " + std::to_string(pupil.listed.size()) + " van de " +
         Thousands(pupil.games) + " spellen; geteld zijn ze allemaal.";
}

bool ListsStallTwo(const PupilReport& pupil) {
  return std::any_of(pupil.listed.begin(), pupil.listed.end(),
                     [](const PlayedGame& game) { return game.game_number == 2; });
}

std::string UnkeptNote(const PupilReport& pupil) {
  if (pupil.unkept.empty()) return "";
  std::string games;
  for (const UnkeptAnswers& unkept : pupil.unkept) {
    games += (games.empty() ? "" : ", ") + std::string("kraam ") + std::to_string(unkept.game) +
             " op " + DutchDate(LogDay(unkept.date)) + " vanaf " + unkept.time;
  }
  return "Antwoorden niet bewaard: " + games +
         ". De borden van die spellen tellen hieronder niet helemaal mee.";
}

std::vector<const signs::Sign*> SignsToPractise(const PupilReport& pupil) {
  std::vector<const signs::Sign*> practising;
  for (const signs::Sign& sign : signs::kSigns) {
    if (pupil.Of(sign).mastery() == Mastery::kPractising) practising.push_back(&sign);
  }
  // Compares the shares right by cross-multiplying, without division or rounding: 5 of 8 comes
  // before 3 of 4 because 5 * 4 = 20 is less than 3 * 8 = 24. The products are computed as long,
  // and equal shares keep the catalogue's order.
  std::stable_sort(practising.begin(), practising.end(), [&pupil](auto* a, auto* b) {
    const SignMarks &x = pupil.Of(*a), &y = pupil.Of(*b);
    return static_cast<long>(x.right) * y.answers() < static_cast<long>(y.right) * x.answers();
  });
  return practising;
}

std::string Answered(const SignMarks& marks) {
  std::string text = std::to_string(marks.right) + " van " +
                     Plural(marks.answers(), "antwoord", "antwoorden") + " goed; het laatste op " +
                     DutchDate(marks.last_date);
  // A stall number outside this range is left out of the text, which then ends with the date.
  if (marks.last_stall >= 1 && marks.last_stall <= kStalls) {
    text += " (kraam " + std::to_string(marks.last_stall) + ")";
  }
  return text;
}

std::string KnownTitle(const PupilReport& pupil) {
  return "Kent het (" + std::to_string(pupil.Known()) + ")";
}

std::string KnownList(const PupilReport& pupil) {
  std::string known;
  for (const signs::Sign& sign : signs::kSigns) {
    if (pupil.Of(sign).mastery() == Mastery::kKnown) {
      known += (known.empty() ? "" : ", ") + signs::Heading(sign);
    }
  }
  return known.empty() ? "Nog geen bord." : known + ".";
}

std::vector<std::string> SignLines(const ClassReport& report, const SignSummary& summary) {
  // Returns before a percentage of zero answers would be needed, and before summary.sign is
  // dereferenced.
  if (summary.answers() == 0) return {"Nog door niemand gevraagd."};
  return {std::to_string(PercentRight(summary.right, summary.answers())) +
              "% goed: " + std::to_string(summary.right) + " van " +
              Plural(summary.answers(), "antwoord", "antwoorden") + ".",
          "Kent het: " + Plural(summary.known, "leerling", "leerlingen") +
              "; oefent nog: " + std::to_string(summary.practising) + ".",
          MostWrong(report, *summary.sign)};
}

}  // namespace parade::classreport
