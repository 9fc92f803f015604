#pragma once

#include <array>
#include <string>
#include <string_view>

#include "games/game7/state.h"
#include "shared/gameframe/gameframe.h"
#include "shared/signs/sign_catalogue.h"

namespace parade::game7 {

inline constexpr const signs::Sheet& kSheet = signs::SheetOf(20);

// One sign of the pole: where it lies on picture 20 and what it means (the table
// SignMeanings).
struct SignRow {
  signs::Placement at;
  const char* meaning;
};

// Sign k is row k - 1.
inline constexpr std::array<SignRow, kPoleSigns> kSigns = {{
    {signs::On(kSheet, "C1"),
     "Je mag hier niet de straat in fietsen. Ook niet van de andere kant."},
    {signs::On(kSheet, "C2"), "Je mag hier niet van deze kant de straat in fietsen."},
    {signs::On(kSheet, "C16"), "Je mag hier niet lopen"},
    {signs::On(kSheet, "D6-left"), "Je moet hier rechtdoor of linksaf fietsen."},
    {signs::On(kSheet, "C4-left"), "Je moet hier links een eenrichtingsstraat in fietsen."},
    {signs::On(kSheet, "J29"), "Pas op hier kunnen tegenliggers komen."},
    {signs::On(kSheet, "C14"), "Je mag hier niet fietsen."},
    {signs::On(kSheet, "G7"), "Je moet hier lopen."},
    {signs::On(kSheet, "G11"), "Je moet hier op het fietspad gaan fietsen"},
    {signs::On(kSheet, "C3"), "Kijk hier is een eenrichtingsstraat die ik in mag fietsen."},
    {signs::On(kSheet, "F7"), "Je mag hier niet keren."},
    {signs::On(kSheet, "D4"), "Je moet hier rechtuit rijden."},
}};

// The turns left, in the title after "Nog"; the last turn cuts "kansen" to "kans".
inline constexpr TurnCounter kTurnCounter{540, 559, kPoleTurns, 610, 629};

inline const SignRow& SignOf(int k) {
  return kSigns[static_cast<std::size_t>(k - 1)];
}
// The sign's letter in the combination records: "a" for sign 1.
inline char SignLetter(int k) {
  return static_cast<char>('a' + k - 1);
}
inline std::string SignMeanings(int k) {
  return SignOf(k).meaning;
}
// The reason why lower cannot stand under upper; empty when the two can stand together.
std::string_view PoleRules(int upper, int lower);

}  // namespace parade::game7
