/*
 * Holds the sign table of the "Kijk hier is" game and prepares the order of asking. FillSignTable
 * writes letters and meanings in table order, and ShuffleSigns then mixes both lists in step. The
 * filling has to come first, because the shuffle only moves what is already there.
 */
#include <utility>

#include "games/game4/game4.h"

namespace parade {

// Row 0 is a filler, so sign numbers 1 to 17 index the table directly.
const std::array<SignRow, kSignCount + 1> kSigns = {{
    {0, 0, "", ""},
    {38, 25, "het einde van het woonerf.", "G6"},
    {133, 25, "een eenrichtingsstraat, die je van deze kant mag inrijden.", "C3"},
    {228, 25, "een eenrichtingsstraat naar rechts.", "C4-right"},
    {323, 25, "een eenrichtingsstraat naar links.", "C4-left"},
    {418, 25, "het begin van de bebouwde kom van Ede.", "H1"},
    {513, 25, "een camping.", "info-camping"},
    {38, 97, "een autoweg.", "G3"},
    {133, 97, "een doodlopende weg.", "L8"},
    {228, 97, "een tunnel of brug voor voetgangers.", "info-pedestrian-tunnel"},
    {323, 97, "een weg waar je van 2 kanten in mag rijden.", "C5"},
    {418, 97, "een woonerf.", "G5"},
    {513, 97, "een klaarover.", "info-crossing-guard"},
    {38, 168, "een E.H.B.O.-post.", "info-first-aid"},
    {133, 168, "een oversteekplaats voor fietsers.", "info-cycle-crossing"},
    {228, 168, "een niet verplicht fietspad.", "G13"},
    {323, 168, "een parkeerplaats.", "E4"},
    {418, 168, "een zebrapad.", "L2"},
}};

void FillSignTable(KijkHierState& state) {
  state.letters = "abcdefghijklmnopq";
  for (int i = 1; i <= kSignCount; ++i) {
    state.meanings[i] = std::string("Kijk hier is ") + kSigns[i].text;
  }
}

void ShuffleSigns(Platform& platform, KijkHierState& state) {
  for (int i = 1; i <= kSignCount; ++i) {
    // j comes from the first 12 places only, as it always has: the orders pupils get are
    // the ones this draw gives.
    const int j = static_cast<int>(platform.Rnd() * 12) + 1;
    // The string counts from 0 and the meanings from 1: place 3 is letters[2] and meanings[3].
    // Both swaps need the same i and j, or a letter loses its meaning.
    std::swap(state.letters[i - 1], state.letters[j - 1]);
    std::swap(state.meanings[i], state.meanings[j]);
  }
}

}  // namespace parade
