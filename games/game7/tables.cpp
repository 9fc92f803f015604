/*
 * Decides whether one traffic sign may stand above another on a pole, and gives the Dutch sentence
 * that explains a refusal. The knowledge sits in a constant table of forbidden pairs, which a
 * lookup walks for an exact match on both numbers. A pair that is not listed gives an empty text,
 * so emptiness means no objection. The numbers are those of kSigns, counted from 1, and nothing
 * here changes at run time.
 */
#include "games/game7/tables.h"

namespace parade::game7 {

namespace {

// The pairs that cannot stand on one pole, upper sign over lower sign; every other pair of
// two different signs can. The table is not symmetric.
struct PoleRule {
  // Both numbers run from 1 to kPoleSigns, as in SignOf. A row speaks for its own order alone: 4
  // over 5 is listed and 5 over 4 is not, so only the first gives a reason.
  int upper;
  int lower;
  // Must point at a text that is not empty: a null pointer cannot become a string_view, and an
  // empty text would look the same as a pair that is allowed.
  const char* reason;
};
// Rows are grouped by upper sign with the lower sign rising, though the search does not depend on
// it. Each pair occurs once; of two rows for the same pair the later would never be reached. A
// rule that holds both ways needs two rows, such as 3 over 8 and 8 over 3, each with its own
// wording.
constexpr PoleRule kPoleRules[] = {
    {1, 2, "Mag je nu wel of niet van de andere kant de straat in fietsen? Dat is het probleem."},
    {1, 4, "Je moet rechtuit rijden en je mag niet in deze straat fietsen. Dat is het probleem."},
    {1, 6, "Als je niet in een straat mag rijden, zijn er ook geen tegenliggers."},
    {1, 7, "Het onderste bord is verbodig. Je mag toch al niet in deze straat rijden."},
    {1, 9, "Aan een fietspad waarop je niet mag rijden, heb je niets."},
    {1, 10, "Mag je nu wel of niet de straat in fietsen? Dat is het probleem."},
    {1, 11, "Als je niet in een straat mag fietsen, kun je er ook niet keren."},
    {1, 12, "Mag je nu wel of niet rechtdoor fietsen? Dat is het probleem."},
    {2, 1, "Mag je van de andere kant wel of niet de straat in fietsen? Dat is het probleem."},
    {2, 4, "Je moet rechtuit rijden en je mag de straat niet in fietsen. Dat is het probleem."},
    {2, 6, "Als je een straat niet in mag rijden, zijn er ook geen tegenliggers."},
    {2, 7, "Het onderste bord is overbodig. Je mag toch al de straat niet in rijden."},
    {2, 8, "Ook van de andere kant mag er niet gereden worden op een pad voor voetgangers."},
    {2, 9, "Aan een fietspad dat je niet in mag rijden, heb je niets."},
    {2, 10, "Mag je nu wel of niet deze straat in fietsen? Dat is het probleem."},
    {2, 11, "Als je niet een straat niet in mag rijden, kun je er ook niet keren."},
    {2, 12, "Mag je nu wel of niet deze straat in fietsen? Dat is het probleem."},
    {3, 8, "Mag je er nu wel of niet lopen? Dat is het probleem."},
    {4, 1, "Je moet rechtuit rijden en je mag in deze straat niet rijden. Dat is het probleem."},
    {4, 2, "Je moet rechtuit rijden en je mag deze straat niet in rijden. Dat is het probleem."},
    {4, 5, "Mag je nu wel of niet rechtuit fietsen. Dat is het probleem."},
    {4, 8, "Er mag niet gereden worden op een pad voor voetgangers."},
    {4, 12, "De vraag is of je nu wel of niet linksaf mag slaan."},
    {5, 6, "In een eenrichtingsstraat zijn er geen tegenliggers."},
    {5, 10, "Als je linksaf moet, heeft een eenrichtingsstraat rechtdoor geen zin."},
    {5, 11, "In een eenrichtingsstraat mag je immers nooit keren."},
    {5, 12, "Moet je nu linksaf of rechtdoor fietsen? Dat is het probleem."},
    {6, 1, "Als je niet in een straat mag rijden, zijn er ook geen tegenliggers."},
    {6, 2, "Als je een straat niet in mag rijden, zijn er ook geen tegenliggers."},
    {6, 5, "In een eenrichtingsstraat zijn er geen tegenliggers."},
    {6, 8, "Er mag niet gereden worden op een pad voor voetgangers."},
    {6, 10, "In een eenrichtingsstraat zijn er geen tegenliggers."},
    {7, 1, "Het bovenste bord is overbodig. Je mag er toch al niet in rijden."},
    {7, 2, "Het bovenste bord is overbodig. Je mag er toch al niet in rijden."},
    {7, 8, "Er mag toch al niet gefietst worden op een pad voor voetgangers."},
    {7, 9, "Mag je er nu wel of niet fietsen. Heel onduidelijk hoor."},
    {8, 2, "Ook van de andere kant mag er niet gereden worden op een pad voor voetgangers."},
    {8, 3, "Mag er hier nu wel of niet gelopen worden. Dat is het probleem."},
    {8, 4, "Er mag niet gereden worden op een pad voor voetgangers."},
    {8, 5, "Er mag niet gereden worden op een pad voor voetgangers."},
    {8, 6, "Op een pad voor voetgangers, zijn er geen tegenliggers."},
    {8, 9, "Er mag niet gefietst worden op een pad voor voetgangers."},
    {8, 10, "Er mag niet gereden worden op een pad voor voetgangers."},
    {8, 11, "Er mag niet gereden, dus ook niet gekeerd, worden op een pad voor voetgangers."},
    {8, 12, "Er mag niet gereden worden op een pad voor voetgangers."},
    {9, 1, "Aan een fietspad waarop je niet mag rijden, heb je niets."},
    {9, 2, "Aan een fietspad dat je niet in mag rijden, heb je niets."},
    {9, 7, "Mag er hier nu wel of niet gefietst worden. Dat is het probleem."},
    {9, 8, "Een fietspad en een straat voor voetgangers gaan niet samen."},
    {10, 1, "Mag je er nu wel of niet in fietsen? Dat is het probleem."},
    {10, 2, "Mag je er nu wel of niet in fietsen? Dat is het probleem."},
    {10, 5, "Waar is nu de eenrichtingsstraat, linksaf of rechtdoor?"},
    {10, 6, "In een eenrichtingsstraat zijn er nooit tegenliggers."},
    {10, 8, "Er mag niet gereden worden op een pad voor voetgangers."},
    {10, 11, "In een eenrichtingsstraat mag je nooit keren."},
    {11, 1, "Als je er niet mag inrijden, mag je er ook niet keren."},
    {11, 2, "Als je er niet mag inrijden, mag je er ook niet keren."},
    {11, 5, "In een eenrichtingsstraat mag je nooit keren."},
    {11, 8, "Er mag niet gereden, dus ook niet gekeerd worden op een pad voor voetgangers."},
    {11, 10, "In een eenrichtingsstraat mag je toch al nooit nooit keren."},
    {12, 1, "Mag je nu wel of niet in deze straat fietsen? Dat is het probleem."},
    {12, 2, "Mag je nu wel of niet deze straat in fietsen? Dat is het probleem."},
    {12, 4, "Mag je nu wel of niet linksaf slaan? Dat is het probleem."},
    {12, 5, "Moet je nu linksaf of rechtdoor? Dat is het probleem."},
    {12, 8, "Er mag niet gereden worden op een pad voor voetgangers."},
};

}  // namespace

// Returns a view of a string literal, which lives as long as the program, so the caller may keep
// it without a copy. For example, 7 over 8 gives the sentence about the footpath, while 8 over 7
// matches no row and comes back empty.
std::string_view PoleRules(int upper, int lower) {
  for (const PoleRule& rule : kPoleRules) {
    if (rule.upper == upper && rule.lower == lower) return rule.reason;
  }
  // Also reached for two equal signs, for 0 as the lower sign and for numbers outside the table,
  // since no row holds them; an empty answer approves a pair only when both signs are valid and
  // different.
  return {};
}

}  // namespace parade::game7
