/*
 * Holds a fixed table of the games' signs, built at compile time, that ties a sign's code to its
 * meaning and to the place of its picture. A helper per stall turns the sign's point into a
 * SignPicture, so that a row of the table needs only that point. SignCatalogue hands out the whole
 * table and FindSign searches it by code; what they return points into the table itself and stays
 * valid as long as the program runs.
 */
#include "tools/parade-report/sign_catalogue.h"

#include <array>

namespace parade::report {
namespace {

// Each sign as its own stall shows it: the window that stall loads of its picture and the
// rectangle it copies for the sign's point (x, y). The signs of the slide show that no sheet
// holds are cut from their slide.
constexpr SignPicture Pair(int x, int y) {  // game 1
  // Starts 3 pixels left of the point, so x must be at least 3. J8 at (387, 4) gives 384 to 480 by
  // 4 to 76: 97 by 73 pixels, as both corners count.
  return {7, {0, 0, 577, 222, 0, 0}, x - 3, y, x + 93, y + 72};
}
// Lies inside the point on both axes: C1 at (3, 1) gives 4 to 89 by 6 to 76, which is 86 by 71
// pixels.
constexpr SignPicture Meaning(int x, int y) {  // game 2
  return {9, {0, 0, 570, 150, 0, 0}, x + 1, y + 5, x + 86, y + 75};
}
constexpr SignPicture Reel(int x, int y) {  // game 3
  return {13, {0, 0, 570, 149, 0, 0}, x, y, x + 84, y + 71};
}
// This window starts at (20, 20) and also lands there, so points on the hidden page are still the
// points of the picture. G6 at (38, 25) runs to (131, 96).
constexpr SignPicture Running(int x, int y) {  // game 4, the right sign after a wrong stop
  return {11, {20, 20, 600, 240, 20, 20}, x, y, x + 93, y + 71};
}
// Takes the picture and both corners, as these signs come from different slides and differ in
// size: J11 is 68 by 46 pixels.
constexpr SignPicture Slide(int picture, int x1, int y1, int x2, int y2) {  // game 6
  return {picture, {0, 0, 639, 174, 0, 0}, x1, y1, x2, y2};
}
constexpr SignPicture PoleSign(int x, int y) {  // game 7
  return {20, {0, 0, 540, 143, 0, 0}, x, y, x + 90, y + 70};
}

// A code stands here once, with a suffix where one sign has a left and a right form, as D5-left
// and D5-right. The count goes along with the rows: a row too many does not compile, and a row too
// few leaves a blank sign at the end.
constexpr std::array<CatalogueSign, 52> kCatalogue = {{
    {"J8", "gevaarlijk kruispunt", Pair(387, 4)},
    {"J37", "gevaar", Pair(195, 77)},
    {"J1", "hobbels in de weg", Pair(195, 4)},
    {"J10", "overweg met spoorbomen", Pair(99, 4)},
    {"J17", "de weg wordt smaller", Pair(99, 77)},
    {"J31", "rukwinden", Pair(387, 77)},
    {"J29", "tegemoetkomers", Pair(291, 77)},
    {"J23", "hier steken vaak mensen over", Pair(3, 4)},
    {"J26", "in het water vallen (kade)", Pair(195, 150)},
    {"J25", "opspattende steentjes", Pair(99, 150)},
    {"J22", "zebrapad (waarschuwing)", Pair(483, 77)},
    {"J16", "werk in uitvoering", Pair(291, 150)},
    {"C1", "geen inrit, ook niet van de andere kant", Meaning(3, 1)},
    {"C2", "van deze kant niet inrijden", Meaning(99, 1)},
    {"E2", "niet stoppen", Meaning(194, 1)},
    {"E3", "geen fietsen en bromfietsen neerzetten", Meaning(290, 1)},
    {"C14", "niet fietsen", Meaning(386, 1)},
    {"C6", "geen auto's", Meaning(481, 1)},
    {"C16", "niet lopen", Meaning(3, 74)},
    {"A1", "niet harder dan 30 km per uur", Meaning(99, 74)},
    {"D2", "rechts passeren", Reel(290, 5)},
    {"D5-right", "fietsers rechtsaf", Reel(99, 5)},
    {"D5-left", "fietsers linksaf", Reel(3, 5)},
    {"G7", "voetpad", Reel(386, 5)},
    {"G11", "fietspad", Reel(194, 5)},
    {"D1", "rotonde: de pijlen volgen", Reel(3, 77)},
    {"D4", "fietsers rechtdoor", Reel(194, 77)},
    {"D6-right", "rechtdoor of rechtsaf", Reel(386, 77)},
    {"D6-left", "rechtdoor of linksaf", Reel(290, 77)},
    {"D7", "linksaf of rechtsaf", Reel(481, 77)},
    {"D3", "links of rechts passeren", Reel(481, 5)},
    {"G9", "ruiterpad", Reel(99, 77)},
    {"G6", "einde woonerf", Running(38, 25)},
    {"C3", "eenrichtingsweg, van deze kant in", Running(133, 25)},
    {"C4-right", "eenrichtingsweg naar rechts", Running(228, 25)},
    {"C4-left", "eenrichtingsweg naar links", Running(323, 25)},
    {"H1", "begin bebouwde kom (Ede)", Running(418, 25)},
    {"info-camping", "camping (geen RVV-bord)", Running(513, 25)},
    {"G3", "autoweg", Running(38, 97)},
    {"L8", "doodlopende weg", Running(133, 97)},
    {"info-pedestrian-tunnel", "tunnel of brug voor voetgangers (geen RVV-bord)", Running(228, 97)},
    {"C5", "weg in twee richtingen", Running(323, 97)},
    {"G5", "woonerf", Running(418, 97)},
    {"info-crossing-guard", "klaarover (geen RVV-bord)", Running(513, 97)},
    {"info-first-aid", "E.H.B.O.-post (geen RVV-bord)", Running(38, 168)},
    {"info-cycle-crossing", "oversteekplaats voor fietsers (geen RVV-bord)", Running(133, 168)},
    {"G13", "onverplicht fietspad", Running(228, 168)},
    {"E4", "parkeerplaats", Running(323, 168)},
    {"L2", "zebrapad", Running(418, 168)},
    {"C2-except-bicycles", "C2 met onderbord: uitgezonderd fietsers", Slide(21, 579, 52, 630, 108)},
    {"J11", "overweg zonder spoorbomen", Slide(23, 558, 81, 625, 126)},
    {"F7", "niet keren", PoleSign(360, 72)},
}};

}  // namespace

std::span<const CatalogueSign> SignCatalogue() {
  return kCatalogue;
}

// Compares the whole code, capitals and suffix included: "D5-left" is found, "D5" gives nullptr.
const CatalogueSign* FindSign(std::string_view code) {
  for (const CatalogueSign& sign : kCatalogue) {
    if (sign.code == code) return &sign;
  }
  return nullptr;
}

}  // namespace parade::report
