#pragma once

#include <array>
#include <string>

namespace parade::game4 {

inline constexpr int kSignCount = 17;  // one turn each

// What game 4 "Kijk hier is..." keeps: signs run over three places and the pupil stops the one
// that belongs to the meaning shown.
struct State {
  std::string Letters;  // character t - 1: the letter of the sign asked in turn t
  std::array<std::string, kSignCount> Meanings;  // Meanings[t - 1]: of the sign Letters[t - 1]
  int Turn = 0;
  int Points = 0;
  int Correct = 0;
  int Wrong = 0;
  int HitPlace = 0;     // 1..3, left to right, where the run was stopped
  int StoppedSign = 0;  // the sign index stopped
};

}  // namespace parade::game4
