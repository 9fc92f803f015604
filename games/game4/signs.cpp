#include <utility>

#include "games/game4/game4.h"

namespace parade {

const std::array<SignRow, kSignCount + 1> kSigns = {{
    {0, 0, ""},
    {38, 25, "het einde van het woonerf."},
    {133, 25, "een eenrichtingsstraat, die je van deze kant mag inrijden."},
    {228, 25, "een eenrichtingsstraat naar rechts."},
    {323, 25, "een eenrichtingsstraat naar links."},
    {418, 25, "het begin van de bebouwde kom van Ede."},
    {513, 25, "een camping."},
    {38, 97, "een autoweg."},
    {133, 97, "een doodlopende weg."},
    {228, 97, "een tunnel of brug voor voetgangers."},
    {323, 97, "een weg waar je van 2 kanten in mag rijden."},
    {418, 97, "een woonerf."},
    {513, 97, "een klaarover."},
    {38, 168, "een E.H.B.O.-post."},
    {133, 168, "een oversteekplaats voor fietsers."},
    {228, 168, "een niet verplicht fietspad."},
    {323, 168, "een parkeerplaats."},
    {418, 168, "een zebrapad."},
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
    std::swap(state.letters[i - 1], state.letters[j - 1]);
    std::swap(state.meanings[i], state.meanings[j]);
  }
}

}  // namespace parade
