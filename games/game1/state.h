#pragma once

#include <string>

namespace parade::game1 {

inline constexpr int kSignCount = 12;
inline constexpr int kCardCount = 2 * kSignCount;  // in 6 columns and 4 rows

// What game 1 "Pas op..." keeps: pairs of warning signs on 24 cards.
struct State {
  std::string Board;  // card p holds sign letter Board[p - 1]
  std::string Found;  // "1" for a card of a found pair; empty until play begins
  int Cursor1 = 1;    // cards 1..24
  int Cursor2 = 1;
  int Turns = 1;
  int Correct = 0;
  int Wrong = 0;
  int AnswerPos = 1;  // the line of the right meaning, 1..4
};

}  // namespace parade::game1
