#pragma once

#include <string>

namespace parade::game7 {

inline constexpr int kPoleSigns = 12;
inline constexpr int kPoleTurns = 10;
inline constexpr int kCombinationsToFind = 5;

// What game 7 "Paalklimmen" keeps: the pupil puts two signs on one pole, ten times at the most,
// to find five pairs that may stand together.
struct State {
  int Upper = 1;  // the sign chosen, or under the cursor, for the upper place
  int Lower = 0;  // the same for the lower place; 0 while the upper sign is chosen
  int Turns = 0;
  int Correct = 0;
  int Wrong = 0;
  std::string HadCombos;  // "*ul*lu*" for every combination had, in both orders
};

}  // namespace parade::game7
