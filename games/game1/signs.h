#pragma once

#include <array>

namespace parade {

// One warning sign: where its image lies on picture 7 and what it means.
struct Sign {
  char letter;
  int x, y;
  const char* meaning;
};

// Row k - 1 is sign k, letter "a" + k - 1.
inline constexpr std::array<Sign, 12> kSigns{{
    {'a', 387, 4, "een gevaarlijk kruispunt"},
    {'b', 195, 77, "hier is gevaar"},
    {'c', 195, 4, "hier zitten hobbels in de weg"},
    {'d', 99, 4, "hier is een overweg met spoorbomen"},
    {'e', 99, 77, "de weg wordt smaller"},
    {'f', 387, 77, "voor rukwinden"},
    {'g', 291, 77, "voor tegemoetkomers"},
    {'h', 3, 4, "hier steken vaak mensen over"},
    {'i', 195, 150, "hier kun je in het water vallen"},
    {'j', 99, 150, "hier kunnen steentjes opspatten"},
    {'k', 483, 77, "een zebrapad"},
    {'l', 291, 150, "hier wordt aan de weg gewerkt"},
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
