#pragma once

#include <array>

namespace parade {

// One warning sign: where its image lies on picture 7, what it means and its code in the
// answer log.
struct Sign {
  char letter;
  int x, y;
  const char* meaning;
  const char* code;
};

// Row k - 1 is sign k, letter "a" + k - 1.
inline constexpr std::array<Sign, 12> kSigns{{
    {'a', 387, 4, "een gevaarlijk kruispunt", "J8"},
    {'b', 195, 77, "hier is gevaar", "J37"},
    {'c', 195, 4, "hier zitten hobbels in de weg", "J1"},
    {'d', 99, 4, "hier is een overweg met spoorbomen", "J10"},
    {'e', 99, 77, "de weg wordt smaller", "J17"},
    {'f', 387, 77, "voor rukwinden", "J31"},
    {'g', 291, 77, "voor tegemoetkomers", "J29"},
    {'h', 3, 4, "hier steken vaak mensen over", "J23"},
    {'i', 195, 150, "hier kun je in het water vallen", "J26"},
    {'j', 99, 150, "hier kunnen steentjes opspatten", "J25"},
    {'k', 483, 77, "een zebrapad", "J22"},
    {'l', 291, 150, "hier wordt aan de weg gewerkt", "J16"},
}};

inline constexpr const char* kUnshuffledBoard = "abcdefghijklabcdefghijkl";

inline constexpr const char* kPlayPrompt =
    "Bewegen met de pijltjes          Omdraaien met de spatiebalk";

// Three pieces of 15 characters each, trailing blanks included.
inline constexpr const char* kPraise = "Prima.....     Heel goed..... Uitstekend.....";
inline constexpr int kPraiseLength = 15;

// For the right answer on line k, the order in which the other lines get a meaning.
inline constexpr std::array<std::array<int, 3>, 4> kOtherLinesOrder{{
    {2, 3, 4},
    {1, 3, 4},
    {2, 1, 4},
    {3, 2, 1},
}};

inline const Sign& SignByLetter(char letter) {
  return kSigns[static_cast<std::size_t>(letter - 'a')];
}

}  // namespace parade
