#pragma once

#include <array>

namespace parade::game2 {

// One prohibition sign: the point of its image on picture 9, its meaning in up to three
// lines and the sign's code in the answer log. Meaning k belongs to sign k. A line of a single
// blank is no line.
struct SignRow {
  int x, y;
  std::array<const char*, 3> lines;
  const char* code;
};

// Sign k is row k - 1.
inline constexpr std::array<SignRow, 8> kSignTable = {{
    {3, 1, {"de straat in-", "fietsen. Ook niet", "van de andere kant"}, "C1"},
    {99, 1, {"van deze kant", "de straat in-", "fietsen"}, "C2"},
    {194, 1, {"stoppen", " ", " "}, "E2"},
    {290, 1, {"een fiets of", "bromfiets neer-", "zetten"}, "E3"},
    {386, 1, {"de straat in-", "fietsen", " "}, "C14"},
    {481, 1, {"met een auto", "de straat in-", "rijden"}, "C6"},
    {3, 74, {"lopen", " ", " "}, "C16"},
    {99, 74, {"harder rijden", "dan 30 kilometer", "per uur"}, "A1"},
}};

inline constexpr int kPairCount = 8;

// Sign k's image on the hidden page is (x + 1, y + 5)-(x + 86, y + 75), 86 x 71.
inline constexpr int kSignImageWidth = 86;
inline constexpr int kSignImageHeight = 71;

inline const SignRow& Sign(int k) {
  return kSignTable[static_cast<std::size_t>(k - 1)];
}

}  // namespace parade::game2
