#pragma once

#include <array>
#include <string>

namespace parade::game5 {

inline constexpr int kSignCount = 22;  // one turn each
inline constexpr int kChoiceCount = 4;

// What game 5 "Overhoring" keeps: a test of 22 signs, each growing out of its centre and then
// asked with four meanings to choose from.
struct State {
  // Row t - 1 holds the choices of sign t; asking a sign moves its meaning to where the
  // answer was drawn.
  std::array<std::array<std::string, kChoiceCount>, kSignCount> Choices;
  int Turn = 0;
  int AnswerNumber = 0;  // 1..4: where the meaning stands in the current question
  int Correct = 0;
  int Wrong = 0;
};

}  // namespace parade::game5
