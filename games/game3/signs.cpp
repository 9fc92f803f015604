#include "games/game3/signs.h"

namespace parade {

const std::array<SignRow, kSignCount> kSignTable = {{
    {290, 5, "aan de rechterkant passeren."},
    {99, 5, "rechtsafslaan als je fietst."},
    {3, 5, "linksafslaan als je fietst."},
    {386, 5, "lopen."},
    {194, 5, "het fietspad oprijden."},
    {3, 77, "op het plein de pijlen volgen."},
    {194, 77, "rechtdoor als je fietst."},
    {386, 77, "rechtdoor of rechtsafslaan als je fietst."},
    {290, 77, "rechtdoor of linksafslaan als je fietst."},
    {481, 77, "linksaf- of rechtsafslaan als je fietst."},
    {481, 5, "aan de linker- of rechterkant passeren."},
    {99, 77, "met je paard het ruiterpad opgaan."},
}};

const SignRow& SignOf(char letter) {
  return kSignTable.at(static_cast<std::size_t>(letter - 'a'));
}

}  // namespace parade
