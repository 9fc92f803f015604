#pragma once

#include <array>
#include <string>
#include <vector>

#include "shared/signs/sign_catalogue.h"
#include "tools/parade-report/class_data.h"

namespace parade::report {

inline constexpr int kStalls = 7;

// The stalls by the names the overview's help page gives them.
extern const std::array<const char*, kStalls> kStallNames;

struct Tally {
  int right = 0;
  int wrong = 0;
  int answers() const { return right + wrong; }
  // The share of right answers in whole percent, rounded.
  int percent_right() const;
};

// One pupil at one stall.
struct StallFigures {
  int played = 0;
  int finished = 0;
  // The best game: most right answers, or at stall 2 fewest turns of a finished game; -1 for
  // none.
  int best = -1;
};

struct PupilSign {
  std::size_t pupil;  // index into the class's pupils
  Tally tally;
};

struct SignFigures {
  const signs::Sign* sign = nullptr;
  Tally all;
  std::vector<PupilSign> pupils;  // those who answered it, most wrong answers first
};

StallFigures FiguresAt(const Pupil& pupil, int stall);
// The pupil's answers about the sign.
Tally TallyOf(const Pupil& pupil, std::string_view code);
// Every sign of the catalogue: the answered ones weakest first (lowest share right, then most
// wrong answers), then those nobody answered yet, in catalogue order.
std::vector<SignFigures> SignsWeakestFirst(const ClassData& data);

}  // namespace parade::report
