#pragma once

#include <array>

#include "games/game1/state.h"
#include "shared/gameframe/gameframe.h"
#include "shared/signs/sign_catalogue.h"

namespace parade::game1 {

inline constexpr const signs::Sheet& kSheet = signs::SheetOf(7);

// One warning sign: where it lies on picture 7 and what it means after "Pas op...".
struct SignRow {
  signs::Placement at;
  const char* meaning;
};

// Row k - 1 is sign k, letter "a" + k - 1.
inline constexpr std::array<SignRow, kSignCount> kSigns{{
    {signs::On(kSheet, "J8"), "een gevaarlijk kruispunt"},
    {signs::On(kSheet, "J37"), "hier is gevaar"},
    {signs::On(kSheet, "J1"), "hier zitten hobbels in de weg"},
    {signs::On(kSheet, "J10"), "hier is een overweg met spoorbomen"},
    {signs::On(kSheet, "J17"), "de weg wordt smaller"},
    {signs::On(kSheet, "J31"), "voor rukwinden"},
    {signs::On(kSheet, "J29"), "voor tegemoetkomers"},
    {signs::On(kSheet, "J23"), "hier steken vaak mensen over"},
    {signs::On(kSheet, "J26"), "hier kun je in het water vallen"},
    {signs::On(kSheet, "J25"), "hier kunnen steentjes opspatten"},
    {signs::On(kSheet, "J22"), "een zebrapad"},
    {signs::On(kSheet, "J16"), "hier wordt aan de weg gewerkt"},
}};

inline constexpr const char* kUnshuffledBoard = "abcdefghijklabcdefghijkl";

// For the right answer on line k, the order in which the other lines get a meaning.
inline constexpr std::array<std::array<int, 3>, 4> kOtherLinesOrder{{
    {2, 3, 4},
    {1, 3, 4},
    {2, 1, 4},
    {3, 2, 1},
}};

inline constexpr TurnCounter kTurnCounter = kTurnsSoFar;

inline const SignRow& SignByLetter(char letter) {
  return kSigns[static_cast<std::size_t>(letter - 'a')];
}

}  // namespace parade::game1
