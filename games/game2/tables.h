#pragma once

#include <array>

#include "games/game2/state.h"
#include "shared/gameframe/gameframe.h"
#include "shared/signs/sign_catalogue.h"

namespace parade::game2 {

inline constexpr const signs::Sheet& kSheet = signs::SheetOf(9);

// One prohibition sign: where it lies on picture 9 and its meaning after "Je mag hier
// niet..." in up to three lines. Meaning k belongs to sign k. A line of a single blank is no
// line.
struct SignRow {
  signs::Placement at;
  std::array<const char*, 3> lines;
};

// Sign k is row k - 1.
inline constexpr std::array<SignRow, kPairCount> kSigns = {{
    {signs::On(kSheet, "C1"), {"de straat in-", "fietsen. Ook niet", "van de andere kant"}},
    {signs::On(kSheet, "C2"), {"van deze kant", "de straat in-", "fietsen"}},
    {signs::On(kSheet, "E2"), {"stoppen", " ", " "}},
    {signs::On(kSheet, "E3"), {"een fiets of", "bromfiets neer-", "zetten"}},
    {signs::On(kSheet, "C14"), {"de straat in-", "fietsen", " "}},
    {signs::On(kSheet, "C6"), {"met een auto", "de straat in-", "rijden"}},
    {signs::On(kSheet, "C16"), {"lopen", " ", " "}},
    {signs::On(kSheet, "A1"), {"harder rijden", "dan 30 kilometer", "per uur"}},
}};

inline constexpr TurnCounter kTurnCounter = kTurnsSoFar;

inline const SignRow& SignOf(int k) {
  return kSigns[static_cast<std::size_t>(k - 1)];
}

}  // namespace parade::game2
