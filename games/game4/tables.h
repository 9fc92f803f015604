#pragma once

#include <array>

#include "games/game4/state.h"
#include "shared/gameframe/gameframe.h"
#include "shared/signs/sign_catalogue.h"

namespace parade::game4 {

inline constexpr const signs::Sheet& kSheet = signs::SheetOf(11);

// One information sign: where it lies on picture 11 and its meaning after "Kijk hier is ".
struct SignRow {
  signs::Placement at;
  const char* text;
};

// Sign k (1..17), letter "a" + k - 1, is row k - 1.
inline constexpr std::array<SignRow, kSignCount> kSigns = {{
    {signs::On(kSheet, "G6"), "het einde van het woonerf."},
    {signs::On(kSheet, "C3"), "een eenrichtingsstraat, die je van deze kant mag inrijden."},
    {signs::On(kSheet, "C4-right"), "een eenrichtingsstraat naar rechts."},
    {signs::On(kSheet, "C4-left"), "een eenrichtingsstraat naar links."},
    {signs::On(kSheet, "H1"), "het begin van de bebouwde kom van Ede."},
    {signs::On(kSheet, "info-camping"), "een camping."},
    {signs::On(kSheet, "G3"), "een autoweg."},
    {signs::On(kSheet, "L8"), "een doodlopende weg."},
    {signs::On(kSheet, "info-pedestrian-tunnel"), "een tunnel of brug voor voetgangers."},
    {signs::On(kSheet, "C5"), "een weg waar je van 2 kanten in mag rijden."},
    {signs::On(kSheet, "G5"), "een woonerf."},
    {signs::On(kSheet, "info-crossing-guard"), "een klaarover."},
    {signs::On(kSheet, "info-first-aid"), "een E.H.B.O.-post."},
    {signs::On(kSheet, "info-cycle-crossing"), "een oversteekplaats voor fietsers."},
    {signs::On(kSheet, "G13"), "een niet verplicht fietspad."},
    {signs::On(kSheet, "E4"), "een parkeerplaats."},
    {signs::On(kSheet, "L2"), "een zebrapad."},
}};

// The turns left, in the title after "Nog"; the last turn cuts "beurten" to "beurt".
inline constexpr TurnCounter kTurnCounter{520, 539, kSignCount, 600, 639};

inline const SignRow& SignOf(int k) {
  return kSigns[static_cast<std::size_t>(k - 1)];
}

}  // namespace parade::game4
