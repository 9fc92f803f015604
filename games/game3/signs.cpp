/*
 * Holds the fixed table of twelve signs and finds a row by its letter, so that game code can
 * shuffle letters and leave the table as it is.
 */
#include "games/game3/signs.h"

namespace parade {

const std::array<SignRow, kSignCount> kSignTable = {{
    {290, 5, "aan de rechterkant passeren.", "D2"},
    {99, 5, "rechtsafslaan als je fietst.", "D5-right"},
    {3, 5, "linksafslaan als je fietst.", "D5-left"},
    {386, 5, "lopen.", "G7"},
    {194, 5, "het fietspad oprijden.", "G11"},
    {3, 77, "op het plein de pijlen volgen.", "D1"},
    {194, 77, "rechtdoor als je fietst.", "D4"},
    {386, 77, "rechtdoor of rechtsafslaan als je fietst.", "D6-right"},
    {290, 77, "rechtdoor of linksafslaan als je fietst.", "D6-left"},
    {481, 77, "linksaf- of rechtsafslaan als je fietst.", "D7"},
    {481, 5, "aan de linker- of rechterkant passeren.", "D3"},
    {99, 77, "met je paard het ruiterpad opgaan.", "G9"},
}};

// The distance from 'a' is the index: 'c' gives 2, the row at 3, 5. A letter outside 'a'..'l'
// makes at() throw std::out_of_range; one below 'a' wraps to a huge index first.
const SignRow& SignOf(char letter) {
  return kSignTable.at(static_cast<std::size_t>(letter - 'a'));
}

}  // namespace parade
