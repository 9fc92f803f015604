/*
 * Holds the fixed data of the test: the sheet, the signs in the order they are asked, their answer
 * texts and the settings of the turn counter. At start-up the texts are copied into State, where
 * each question reorders its own row, while this table stays as it is. The placements are read
 * from here during play, for growing a sign and for logging its code. Changing the number of signs
 * means changing kSignCount together with the rows, and also the number 22 written out in the
 * title and the closing text.
 */
#pragma once

#include <array>

#include "games/game5/state.h"
#include "shared/gameframe/gameframe.h"
#include "shared/signs/sign_catalogue.h"

namespace parade::game5 {

// The placements below are looked up on this sheet, and ShowGrowthStep asks for their rectangles
// on it too. It therefore has to be the same picture that start-up shows, or the wrong piece of
// the image would grow.
inline constexpr const signs::Sheet& kSheet = signs::SheetOf(15);

// One sign of the test: where it lies on picture 15 and the four meanings offered, the first
// being the right one.
struct SignRow {
  // Gives the rectangle to copy from the sheet, and its code names the sign when an answer is
  // logged.
  signs::Placement at;
  // The order matters: AskWhichSign swaps the first text with the one at the drawn place, so for
  // answer number 3 the right meaning goes third and the third text goes first. A text of 55
  // characters or more is broken at the last space among its first 55 characters, so it needs one
  // there. The first text of C1 has 66 characters and breaks after "van de". A slash inside a text
  // would act as a line break that the question box does not count.
  std::array<const char*, kChoiceCount> choices;
};

// Turn t asks sign t. The texts stand as the children have always seen them: three lack
// their final full stop.
inline constexpr std::array<SignRow, kSignCount> kSigns{{
    {signs::On(kSheet, "C1"),
     {"Je mag hier niet de straat infietsen. Ook niet van de andere kant.",
      "Je mag hier niet lopen.", "Je mag hier niet je fiets of bromfiets neerzetten.",
      "Pas op, hier is gevaar."}},
    {signs::On(kSheet, "C2"),
     {"Je mag hier niet van deze kant de straat infietsen.", "Je moet hier lopen.",
      "Je mag hier niet de straat infietsen. Ook niet van de andere kant.",
      "Kijk hier is een doodlopende weg."}},
    {signs::On(kSheet, "G6"),
     {"Kijk hier is het einde van het woonerf.", "Kijk hier is het einde van de stad of het dorp.",
      "Je mag hier niet spelen.", "Je mag hier niet de straat infietsen"}},
    {signs::On(kSheet, "G3"),
     {"Kijk hier is een autoweg.", "Pas op, hier zijn tegemoetkomers.",
      "Kijk hier is een weg waar je van 2 kanten in mag rijden.",
      "Pas op voor opspattende steentjes."}},
    {signs::On(kSheet, "L2"),
     {"Kijk hier is een zebrapad.", "Pas op, een zebrapad.", "Je mag hier niet lopen.",
      "Pas op, hier steken vaak mensen over."}},
    {signs::On(kSheet, "E4"),
     {"Kijk hier is een parkeerplaats.", "Kijk hier is een camping.", "Je mag hier niet stoppen.",
      "Je moet hier parkeren."}},
    {signs::On(kSheet, "C16"),
     {"Je mag hier niet lopen.", "Je moet hier lopen.", "Je mag hier niet de straat infietsen.",
      "Pas op, hier steken vaak mensen over."}},
    {signs::On(kSheet, "A1"),
     {"Je mag hier niet harder dan 30 km per uur rijden.",
      "Je mag hier niet rechtsaf slaan met je fiets.", "Je moet hier linksaf slaan als je fietst.",
      "Je mag hier niet keren met je fiets."}},
    {signs::On(kSheet, "info-first-aid"),
     {"Kijk hier is een E.H.B.O.-post.", "Pas op je nadert een gevaarlijke kruising.",
      "Kijk hier is een ziekenhuis.", "Pas op, hier steken vaak ziekenauto's over."}},
    {signs::On(kSheet, "C4-right"),
     {"Kijk hier is een eenrichtingsstraat naar rechts.", "Kijk hier is een camping.",
      "Je moet hier parkeren.", "Je mag hier niet je fiets of bromfiets neerzetten."}},
    {signs::On(kSheet, "info-camping"),
     {"Kijk hier is een camping.", "Kijk hier is een parkeerplaats.", "Je mag hier niet kamperen.",
      "Je mag hier niet zonder caravan rijden."}},
    {signs::On(kSheet, "C5"),
     {"Kijk hier is een weg waar je van 2 kanten in mag rijden.", "Kijk hier is een autoweg.",
      "Pas op, hier zijn veel viaducten.", "Kijk hier is een tunnel of brug voor voetgangers."}},
    {signs::On(kSheet, "J8"),
     {"Pas op, een gevaarlijk kruispunt.", "Pas op, hier is gevaar.", "Je moet hier stoppen.",
      "Je mag hier niet de straat infietsen."}},
    {signs::On(kSheet, "J37"),
     {"Pas op, hier is gevaar", "Pas op, de weg wordt smaller.",
      "Je mag hier niet de straat infietsen.", "Je mag hier niet stoppen."}},
    {signs::On(kSheet, "J1"),
     {"Pas op, hier zitten hobbels in de weg.", "Kijk hier beginnen bergen.",
      "Pas op, er wordt aan de weg gewerkt.", "Pas op, hier kunnen steentjes opspatten."}},
    {signs::On(kSheet, "J10"),
     {"Pas op, hier is een overweg met spoorbomen.",
      "Pas op, hier is een overweg zonder spoorbomen.", "Je mag hier niet oversteken.",
      "Kijk hier is een zebrapad."}},
    {signs::On(kSheet, "J29"),
     {"Pas op, voor tegemoetkomers.", "Je mag hier niet keren met je fiets.",
      "Je moet hier rechtdoor met je fiets.",
      "Je mag hier niet links- of rechtsaf slaan met je fiets."}},
    {signs::On(kSheet, "J23"),
     {"Pas op, hier steken vaak mensen over.", "Pas op, een zebrapad.",
      "Kijk hier steken vaak mensen over op een zebra.", "Je moet hier lopen."}},
    {signs::On(kSheet, "J26"),
     {"Pas op, hier kun je in het water vallen.", "Kijk hier is een autosloperij.",
      "Pas op, hier is een beweegbare brug.", "Kijk hier kun je zwemmen."}},
    {signs::On(kSheet, "J25"),
     {"Pas op, hier kunnen steentjes opspatten.", "Pas op, hier is slipgevaar.",
      "Pas op, hier zitten hobbels in de weg", "Pas op, de weg wordt smaller."}},
    {signs::On(kSheet, "D5-left"),
     {"Je moet hier linksafslaan als je fietst.", "Je moet hier rechtsafslaan als je fietst.",
      "Je mag hier niet linksafslaan als je fietst.", "Je mag hier rechtsafslaan als je fietst."}},
    {signs::On(kSheet, "G7"),
     {"Je moet hier lopen.", "Kijk hier is een zebrapad.", "Je mag hier niet lopen.",
      "Pas op, hier steken vaak mensen over."}},
}};

// The turns left, in the title after "Nog"; the last turn cuts "beurten" to "beurt".
inline constexpr TurnCounter kTurnCounter{520, 539, kSignCount, 600, 639};

// Takes t from 1 to kSignCount without checking it: sign 1 is row 0 and sign 22 is row 21. Turn is
// 0 until the first turn begins, so it can be passed here only after it has been raised.
inline const SignRow& SignOf(int t) {
  return kSigns[static_cast<std::size_t>(t - 1)];
}

}  // namespace parade::game5
