#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace parade::signs {

// The families the stalls teach; a family decides the colours a sign cannot do without.
enum class Family {
  kWarning,      // white triangle with a red border ("Pas op...")
  kProhibition,  // red rim or red disc ("Je mag hier niet...")
  kMandatory,    // blue disc ("Je moet hier...")
  kInformation,  // blue square or rectangle ("Kijk hier is...")
};

// One sign the system shows.
struct Sign {
  std::string_view code;     // its name in the answer log and in art/signs/: "J8", "C4-right"
  std::string_view rvv;      // its code in the RVV 1990, empty for a sign the RVV does not have
  std::string_view variant;  // what tells two signs of one RVV code apart, in Dutch
  Family family;
  std::string_view name;  // what a teacher calls it
  // A column's heading of a few letters, where the RVV code and variant are too long or none.
  std::string_view heading = {};
};

// A rectangle of pixels, both corners included.
struct Rect {
  int x1, y1, x2, y2;
};

// A sign on a picture: the point from which its stall measures what it copies.
struct Placement {
  std::string_view code;
  int x, y;
};

// A picture that signs are drawn from, as its stall loads it into the hidden page.
struct Sheet {
  enum class Kind { kSignSheet, kSlide };
  int picture;
  Kind kind;    // a sheet of sign cards, or a slide that shows a sign in its scene
  Rect window;  // loaded at its own place; the loader widens it to whole bytes
  Rect card;    // around a sign's point: every pixel the stall copies of the sign
  std::span<const Placement> signs;  // in the order of the stall's own table
};

// Every sign, in the order in which the stalls first show it.
inline constexpr std::array<Sign, 52> kSigns{{
    {"J8", "J8", "", Family::kWarning, "gevaarlijk kruispunt"},
    {"J37", "J37", "", Family::kWarning, "gevaar"},
    {"J1", "J1", "", Family::kWarning, "hobbels in de weg"},
    {"J10", "J10", "", Family::kWarning, "overweg met spoorbomen"},
    {"J17", "J17", "", Family::kWarning, "de weg wordt smaller"},
    {"J31", "J31", "", Family::kWarning, "rukwinden"},
    {"J29", "J29", "", Family::kWarning, "tegemoetkomers"},
    {"J23", "J23", "", Family::kWarning, "hier steken vaak mensen over"},
    {"J26", "J26", "", Family::kWarning, "in het water vallen (kade)"},
    {"J25", "J25", "", Family::kWarning, "opspattende steentjes"},
    {"J22", "J22", "", Family::kWarning, "zebrapad (waarschuwing)"},
    {"J16", "J16", "", Family::kWarning, "werk in uitvoering"},
    {"C1", "C1", "", Family::kProhibition, "geen inrit, ook niet van de andere kant"},
    {"C2", "C2", "", Family::kProhibition, "van deze kant niet inrijden"},
    {"E2", "E2", "", Family::kProhibition, "niet stoppen"},
    {"E3", "E3", "", Family::kProhibition, "geen fietsen en bromfietsen neerzetten"},
    {"C14", "C14", "", Family::kProhibition, "niet fietsen"},
    {"C6", "C6", "", Family::kProhibition, "geen auto's"},
    {"C16", "C16", "", Family::kProhibition, "niet lopen"},
    {"A1", "A1", "", Family::kProhibition, "niet harder dan 30 km per uur"},
    {"D2", "D2", "", Family::kMandatory, "rechts passeren"},
    {"D5-right", "D5", "rechtsaf", Family::kMandatory, "fietsers rechtsaf"},
    {"D5-left", "D5", "linksaf", Family::kMandatory, "fietsers linksaf"},
    {"G7", "G7", "", Family::kMandatory, "voetpad"},
    {"G11", "G11", "", Family::kMandatory, "fietspad"},
    {"D1", "D1", "", Family::kMandatory, "rotonde: de pijlen volgen"},
    {"D4", "D4", "", Family::kMandatory, "fietsers rechtdoor"},
    {"D6-right", "D6", "rechtdoor of rechtsaf", Family::kMandatory, "rechtdoor of rechtsaf",
     "D6 rechts"},
    {"D6-left", "D6", "rechtdoor of linksaf", Family::kMandatory, "rechtdoor of linksaf",
     "D6 links"},
    {"D7", "D7", "", Family::kMandatory, "linksaf of rechtsaf"},
    {"D3", "D3", "", Family::kMandatory, "links of rechts passeren"},
    {"G9", "G9", "", Family::kMandatory, "ruiterpad"},
    {"G6", "G6", "", Family::kInformation, "einde woonerf"},
    {"C3", "C3", "", Family::kInformation, "eenrichtingsweg, van deze kant in"},
    {"C4-right", "C4", "naar rechts", Family::kInformation, "eenrichtingsweg naar rechts",
     "C4 rechts"},
    {"C4-left", "C4", "naar links", Family::kInformation, "eenrichtingsweg naar links", "C4 links"},
    {"H1", "H1", "", Family::kInformation, "begin bebouwde kom (Ede)"},
    {"info-camping", "", "", Family::kInformation, "camping (geen RVV-bord)", "camping"},
    {"G3", "G3", "", Family::kInformation, "autoweg"},
    {"L8", "L8", "", Family::kInformation, "doodlopende weg"},
    {"info-pedestrian-tunnel", "", "", Family::kInformation,
     "tunnel of brug voor voetgangers (geen RVV-bord)", "tunnel of brug"},
    {"C5", "C5", "", Family::kInformation, "weg in twee richtingen"},
    {"G5", "G5", "", Family::kInformation, "woonerf"},
    {"info-crossing-guard", "", "", Family::kInformation, "klaarover (geen RVV-bord)", "klaarover"},
    {"info-first-aid", "", "", Family::kInformation, "E.H.B.O.-post (geen RVV-bord)", "EHBO"},
    {"info-cycle-crossing", "", "", Family::kInformation,
     "oversteekplaats voor fietsers (geen RVV-bord)", "fietsoversteek"},
    {"G13", "G13", "", Family::kInformation, "onverplicht fietspad"},
    {"E4", "E4", "", Family::kInformation, "parkeerplaats"},
    {"L2", "L2", "", Family::kInformation, "zebrapad"},
    {"C2-except-bicycles", "C2", "met onderbord: uitgezonderd fietsers", Family::kProhibition,
     "C2 met onderbord: uitgezonderd fietsers", "C2 onderbord"},
    {"J11", "J11", "", Family::kWarning, "overweg zonder spoorbomen"},
    {"F7", "F7", "", Family::kProhibition, "niet keren"},
}};

// Picture 7, the warning signs of stall 1 ("Pas op..."), letters a to l.
inline constexpr Placement kPicture7[] = {
    {"J8", 387, 4},    {"J37", 195, 77}, {"J1", 195, 4},   {"J10", 99, 4},
    {"J17", 99, 77},   {"J31", 387, 77}, {"J29", 291, 77}, {"J23", 3, 4},
    {"J26", 195, 150}, {"J25", 99, 150}, {"J22", 483, 77}, {"J16", 291, 150},
};
// Picture 9, the prohibition signs of stall 2 ("Je mag hier niet..."), signs 1 to 8.
inline constexpr Placement kPicture9[] = {
    {"C1", 3, 1},    {"C2", 99, 1},  {"E2", 194, 1}, {"E3", 290, 1},
    {"C14", 386, 1}, {"C6", 481, 1}, {"C16", 3, 74}, {"A1", 99, 74},
};
// Picture 13, the mandatory signs of stall 3 ("Je moet hier..."), letters a to l.
inline constexpr Placement kPicture13[] = {
    {"D2", 290, 5},       {"D5-right", 99, 5}, {"D5-left", 3, 5}, {"G7", 386, 5},
    {"G11", 194, 5},      {"D1", 3, 77},       {"D4", 194, 77},   {"D6-right", 386, 77},
    {"D6-left", 290, 77}, {"D7", 481, 77},     {"D3", 481, 5},    {"G9", 99, 77},
};
// Picture 11, the information signs of stall 4 ("Kijk hier is..."), letters a to q.
inline constexpr Placement kPicture11[] = {
    {"G6", 38, 25},
    {"C3", 133, 25},
    {"C4-right", 228, 25},
    {"C4-left", 323, 25},
    {"H1", 418, 25},
    {"info-camping", 513, 25},
    {"G3", 38, 97},
    {"L8", 133, 97},
    {"info-pedestrian-tunnel", 228, 97},
    {"C5", 323, 97},
    {"G5", 418, 97},
    {"info-crossing-guard", 513, 97},
    {"info-first-aid", 38, 168},
    {"info-cycle-crossing", 133, 168},
    {"G13", 228, 168},
    {"E4", 323, 168},
    {"L2", 418, 168},
};
// Picture 15, the test of stall 5 ("Overhoring"), in turn order.
inline constexpr Placement kPicture15[] = {
    {"C1", 20, 23},         {"C2", 114, 23},           {"G6", 217, 96},
    {"G3", 20, 96},         {"L2", 319, 96},           {"E4", 118, 96},
    {"C16", 209, 23},       {"A1", 303, 23},           {"info-first-aid", 17, 174},
    {"C4-right", 225, 174}, {"info-camping", 419, 96}, {"C5", 114, 172},
    {"J8", 161, 249},       {"J37", 434, 174},         {"J1", 536, 174},
    {"J10", 512, 249},      {"J29", 404, 249},         {"J23", 332, 174},
    {"J26", 295, 249},      {"J25", 20, 249},          {"D5-left", 398, 23},
    {"G7", 492, 23},
};
// Pictures 21 and 23, slides of stall 6 ("Diashow"): the signs that no sheet holds.
inline constexpr Placement kPicture21[] = {{"C2-except-bicycles", 573, 37}};
inline constexpr Placement kPicture23[] = {{"J11", 555, 78}};
// Picture 20, the signs of stall 7 ("Paalklimmen"), signs 1 to 12: six to a row, 90 apart.
inline constexpr Placement kPicture20[] = {
    {"C1", 0, 0},        {"C2", 90, 0},   {"C16", 180, 0}, {"D6-left", 270, 0},
    {"C4-left", 360, 0}, {"J29", 450, 0}, {"C14", 0, 72},  {"G7", 90, 72},
    {"G11", 180, 72},    {"C3", 270, 72}, {"F7", 360, 72}, {"D4", 450, 72},
};

// The pictures in the order of the stalls.
inline constexpr std::array<Sheet, 8> kSheets{{
    {7, Sheet::Kind::kSignSheet, {0, 0, 577, 222}, {-3, 0, 93, 72}, kPicture7},
    {9, Sheet::Kind::kSignSheet, {0, 0, 570, 150}, {1, 5, 86, 75}, kPicture9},
    {13, Sheet::Kind::kSignSheet, {0, 0, 570, 149}, {0, 0, 84, 71}, kPicture13},
    {11, Sheet::Kind::kSignSheet, {20, 20, 600, 240}, {0, 0, 94, 71}, kPicture11},
    {15, Sheet::Kind::kSignSheet, {0, 0, 630, 297}, {-1, -23, 95, 48}, kPicture15},
    {21, Sheet::Kind::kSlide, {0, 0, 639, 174}, {0, 0, 63, 73}, kPicture21},
    {23, Sheet::Kind::kSlide, {0, 0, 639, 174}, {0, 0, 72, 46}, kPicture23},
    {20, Sheet::Kind::kSignSheet, {0, 0, 540, 143}, {0, 0, 90, 70}, kPicture20},
}};

// The entry of a table (of signs, or of a sheet's placements) with the code, or nullptr.
template <typename Table>
constexpr auto FindCode(const Table& table, std::string_view code) -> decltype(&*table.begin()) {
  for (const auto& entry : table) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}
constexpr const Sign* FindSign(std::string_view code) {
  return FindCode(kSigns, code);
}
constexpr const Placement* FindOn(const Sheet& sheet, std::string_view code) {
  return FindCode(sheet.signs, code);
}

// The lookups of the games' tables, made when the program is built: a picture or code that is
// not in the catalogue does not compile.
consteval const Sheet& SheetOf(int picture) {
  for (const Sheet& sheet : kSheets) {
    if (sheet.picture == picture) return sheet;
  }
  throw "no sheet of that picture";
}
consteval const Sign& Named(std::string_view code) {
  if (const Sign* sign = FindSign(code)) return *sign;
  throw "no sign of that code";
}
consteval Placement On(const Sheet& sheet, std::string_view code) {
  if (const Placement* placement = FindOn(sheet, code)) return *placement;
  throw "the sheet does not hold that sign";
}

// The rectangle the sheet's stall copies of the sign at the placement.
constexpr Rect RectOf(const Sheet& sheet, const Placement& placement) {
  return {placement.x + sheet.card.x1, placement.y + sheet.card.y1, placement.x + sheet.card.x2,
          placement.y + sheet.card.y2};
}

// Where a sign's picture is cut from: the first sheet that holds it.
struct Picture {
  const Sheet* sheet;
  Rect rect;
};
Picture PictureOf(const Sign& sign);

// The sign as the RVV names it: its code and variant, "D5 linksaf"; empty for a sign the RVV
// does not have.
std::string RvvName(const Sign& sign);
// A column's heading: the RVV code and variant, or the sign's own short heading.
std::string Heading(const Sign& sign);
// The sign in a line of text: its RVV code before its name, "D5 fietsers linksaf".
std::string Caption(const Sign& sign);
// The sign's place in kSigns.
constexpr std::size_t IndexOf(const Sign& sign) {
  return static_cast<std::size_t>(&sign - kSigns.data());
}

}  // namespace parade::signs
