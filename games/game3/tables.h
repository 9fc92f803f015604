#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "games/game3/state.h"
#include "shared/gameframe/gameframe.h"
#include "shared/signs/sign_catalogue.h"

namespace parade::game3 {

inline constexpr const signs::Sheet& kSheet = signs::SheetOf(13);

// One mandatory sign: where it lies on picture 13 and what it means after "Je moet hier...".
struct SignRow {
  signs::Placement at;
  std::string_view meaning;
};

// Rows 1..12 are the letters "a".."l".
inline constexpr std::array<SignRow, kSignCount> kSigns = {{
    {signs::On(kSheet, "D2"), "aan de rechterkant passeren."},
    {signs::On(kSheet, "D5-right"), "rechtsafslaan als je fietst."},
    {signs::On(kSheet, "D5-left"), "linksafslaan als je fietst."},
    {signs::On(kSheet, "G7"), "lopen."},
    {signs::On(kSheet, "G11"), "het fietspad oprijden."},
    {signs::On(kSheet, "D1"), "op het plein de pijlen volgen."},
    {signs::On(kSheet, "D4"), "rechtdoor als je fietst."},
    {signs::On(kSheet, "D6-right"), "rechtdoor of rechtsafslaan als je fietst."},
    {signs::On(kSheet, "D6-left"), "rechtdoor of linksafslaan als je fietst."},
    {signs::On(kSheet, "D7"), "linksaf- of rechtsafslaan als je fietst."},
    {signs::On(kSheet, "D3"), "aan de linker- of rechterkant passeren."},
    {signs::On(kSheet, "G9"), "met je paard het ruiterpad opgaan."},
}};

// What the wrong-answer box names as right: the reels that were not fixed.
inline constexpr std::pair<std::string_view, std::string_view> kWrongParts[] = {
    {"100", "zijn bord 2 en 3"},
    {"010", "zijn bord 1 en 3"},
    {"001", "zijn bord 1 en 2"},
    {"110", "is bord 3"},
    {"101", "is bord 2"},
    {"011", "is bord 1"},
    {"111", ""},
};

inline constexpr TurnCounter kTurnCounter = kTurnsSoFar;

inline const SignRow& SignOf(char letter) {
  return kSigns.at(static_cast<std::size_t>(letter - 'a'));
}

}  // namespace parade::game3
