#pragma once

#include <string>

namespace parade::game6 {

inline constexpr int kSlideCount = 8;  // one question each

// What game 6 "Diashow" keeps while the slide show runs.
struct State {
  int Slide = 0;  // the slide being shown, 0 before the first
  int Correct = 0;
  int Wrong = 0;
  std::string RightAnswers = "jjnjjnnn";
  std::string Given = std::string(kSlideCount, ' ');
};

}  // namespace parade::game6
