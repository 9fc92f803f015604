#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "shared/pupilfiles/answer_line.h"
#include "shared/pupilfiles/result_record.h"
#include "shared/signs/sign_catalogue.h"

namespace parade::classreport {

// What the class report knows of a class: per pupil, per sign and per stall, and what it left
// out. It holds figures, never the files: a pupil's results and answers are counted as they
// are read, so that memory does not grow with them. The PDF and the page draw it.

inline constexpr int kStalls = 7;
inline constexpr std::size_t kSignCount = signs::kSigns.size();
// A pupil's page lists this many games at most, the latest: the main program's play limit.
inline constexpr std::size_t kListedGames = 50;

// The stalls by the names the fair menu gives them.
extern const std::array<const char*, kStalls> kStallNames;

struct Date {
  int day = 0, month = 0, year = 0;  // the year whole: 1995
  bool operator==(const Date&) const = default;
};
// dd-mm-jjjj, as a Dutch teacher writes a date.
std::string DutchDate(const Date& date);
// The day of a log's date, "1995-03-27", checked when its line was decoded.
Date LogDay(std::string_view date);
// The day a result record was played: its year is kept within its century only, and taken as
// the latest such year that is not after the year after this_year.
Date DayPlayed(const PlayedGame& game, int this_year);

enum class Mastery { kNotAsked, kPractising, kKnown };

// One pupil's answers about one sign.
struct SignMarks {
  int right = 0;
  int wrong = 0;
  // The last two judgements, the latest first.
  bool last_right = false;
  bool before_last_right = false;
  Date last_date;
  int last_stall = 0;

  int answers() const { return right + wrong; }
  // Known: the last two answers right, or the only one; practising: asked but not known.
  Mastery mastery() const;
  void Add(bool judged_right, const Date& date, int stall);
};

// The share right in whole percent, rounded; 0 for no answers.
int PercentRight(int right, int answers);

// One pupil at one stall.
struct StallFigures {
  int played = 0;
  int finished = 0;
  // The best game: the most right answers, at stall 2 the fewest turns of a finished game
  // (it keeps no right answers); -1 for none.
  int best = -1;
};

struct PupilReport {
  int number = 0;
  std::string name;  // as the teacher typed it, in UTF-8
  long games = 0;    // the games counted
  // The latest games, at most kListedGames, in the order played.
  std::deque<PlayedGame> listed;
  std::array<StallFigures, kStalls> stalls{};
  std::array<SignMarks, kSignCount> signs{};
  long play_seconds = 0;
  // The games whose answers were not all kept in the log, from the pupil's note; at most
  // kListedGames.
  std::vector<UnkeptAnswers> unkept;

  const StallFigures& At(int stall) const { return stalls[static_cast<std::size_t>(stall - 1)]; }
  const SignMarks& Of(const signs::Sign& sign) const { return signs[signs::IndexOf(sign)]; }
  int Known() const;
  int FinishedStalls() const;
};

struct ClassReport {
  std::vector<PupilReport> pupils;
  // What was not read or not counted, one plain line each, in Dutch.
  std::vector<std::string> left_out;
  Date made_on;
};

// A sign's figures over the class.
struct SignSummary {
  const signs::Sign* sign = nullptr;
  int right = 0;
  int wrong = 0;
  int known = 0;       // pupils who know it
  int practising = 0;  // pupils who answered it and do not know it yet
  int answers() const { return right + wrong; }
};
// Every sign of the catalogue: the answered ones weakest first (lowest share right, then most
// wrong answers), then those nobody answered yet, in catalogue order.
std::vector<SignSummary> SignsWeakestFirst(const ClassReport& report);
// The signs in the order of their families, each family in catalogue order.
std::vector<const signs::Sign*> SignsByFamily();
// The family as a stall's title starts it: "Pas op...".
const char* FamilyName(signs::Family family);

// Texts a report shows in several places.
std::string PlayTime(long seconds);                                 // h:mm:ss
std::string Plural(long count, const char* one, const char* more);  // "1 antwoord", "3 antwoorden"
std::string Thousands(long number);                                 // 32.767

}  // namespace parade::classreport
