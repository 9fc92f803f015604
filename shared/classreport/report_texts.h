#pragma once

#include <array>
#include <string>
#include <vector>

#include "shared/classreport/class_report.h"

namespace parade::classreport {

// The words and the orders of the class report, for the PDF and the page alike, so that the
// two say the same of the same class.

// A class without pupils: one page that says so.
inline constexpr const char* kEmptyTitle = "Wimpelparade: klassenrapport";
inline constexpr const char* kNoPupils =
    "Er zijn nog geen leerlingen bekend. Zet de namen van de klas in het leerkrachtenmenu van "
    "de Wimpelparade; zodra zij gespeeld hebben, staat hier wat zij van de borden weten.";
// What every page's foot says; without a class name it names none.
std::string Footer(const std::string& class_name, const Date& made_on);

// The class at a glance.
inline constexpr const char* kGridTitle = "Wimpelparade: wat kent de klas?";
std::string GridSubtitle(const ClassReport& report);
inline constexpr const char* kKnownLegend =
    "kent het: de laatste twee antwoorden goed (of het enige)";
inline constexpr const char* kPractisingLegend = "oefent nog";
inline constexpr const char* kNotAskedLegend = "nog niet gevraagd";
inline constexpr const char* kStallDoneLegend = "kraam af";
inline constexpr const char* kStallPlayedLegend = "kraam gespeeld, niet af";
// What a pupil's marks for a sign come to: "kent het", "oefent nog", "nog niet gevraagd".
const char* MasteryWord(Mastery mastery);
// "12 van 52".
std::string KnownCell(const PupilReport& pupil);

// Per stall.
inline constexpr const char* kStallsTitle = "Per kraam";
inline constexpr const char* kStallsSubtitle =
    "Hoe vaak elke leerling een kraam speelde, hoe vaak tot het eind (af), en het beste spel.";
// What a pupil did at a stall, in lines: "3× gespeeld", "1× af", "beste: 8 van 12"; "-" for none.
std::string StallCell(const StallFigures& stall, int number);
// "kraam 1 = Pas op...-borden, ..., kraam 7 = Paalklimmen met 2 borden."
std::string StallNames();
inline constexpr const char* kBestGameNote =
    "Het beste spel is dat met de meeste goede antwoorden (8 van 12: 8 goed van de 12). Kraam 2 "
    "bewaart geen goede en foute "
    "antwoorden: daar is het beste spel het afgemaakte spel met de minste beurten.";
inline constexpr const char* kLeftOutTitle = "Niet meegeteld";

// A pupil's page.
std::string PupilTitle(const PupilReport& pupil);
std::string PupilSubtitle(const PupilReport& pupil);
std::string NotPlayed(const PupilReport& pupil);
inline constexpr std::array<const char*, 7> kGameHeadings = {"Datum",   "Kraam", "Af",  "Tijd",
                                                             "Beurten", "Goed",  "Fout"};
std::array<std::string, 7> GameCells(const PlayedGame& game, int this_year);
// That the list holds only the latest games; "" when it holds them all.
std::string ListedNote(const PupilReport& pupil);
// Said under the games when stall 2 is among them.
bool ListsStallTwo(const PupilReport& pupil);
inline constexpr const char* kStallTwoNote =
    "Kraam 2 (Je mag hier niet...) bewaart bij elk spel 8 goed en 0 fout, ook bij een spel "
    "dat gestopt is voordat er iets beoordeeld was; die getallen zeggen dus niets. Af "
    "betekent daar: alle 8 paren gevonden. Wat de leerling bij elk bord goed en fout deed, "
    "staat hieronder bij de borden.";
// The games whose answers the log could not keep, whose signs count less than the pupil
// answered; "" when there are none.
std::string UnkeptNote(const PupilReport& pupil);
inline constexpr const char* kPractiseTitle = "Nog oefenen";
inline constexpr const char* kNothingToPractise = "Geen borden om nog te oefenen.";
// The signs the pupil still practises, the lowest share right first.
std::vector<const signs::Sign*> SignsToPractise(const PupilReport& pupil);
// "8 van 10 antwoorden goed; het laatste op 27-03-1995 (kraam 6)".
std::string Answered(const SignMarks& marks);
// "Kent het (3)" and the signs the pupil knows, "C2, G7." or "Nog geen bord.".
std::string KnownTitle(const PupilReport& pupil);
std::string KnownList(const PupilReport& pupil);

// The signs, weakest first.
inline constexpr const char* kSignsTitle = "De borden, het zwakste eerst";
inline constexpr const char* kSignsSubtitle =
    "Elk bord uit de kramen, met de goede antwoorden van de hele klas.";
// What the class did with the sign: its share right, who knows it, who answers it wrong.
std::vector<std::string> SignLines(const ClassReport& report, const SignSummary& summary);

}  // namespace parade::classreport
