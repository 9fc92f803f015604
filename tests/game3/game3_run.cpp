#include "tests/game3/game3_run.h"

#include <utility>

namespace parade::testing {

std::string Draws::Shuffle() {
  std::string signs = "abcdefghijkl";
  for (std::size_t i = 0; i < signs.size(); ++i)
    std::swap(signs[i], signs[static_cast<std::size_t>(Next(12) - 1)]);
  return signs;
}

std::string Round(std::initializer_list<std::string> spins) {
  std::string script = "key space\n";
  for (const std::string& fixes : spins) {
    script += "key space\n";
    for (const char reel : fixes) script += std::string("key ") + reel + "\n";
    script += "key space\n";
  }
  return script;
}

std::string Reel(int reel) {
  return std::to_string(reel);
}

}  // namespace parade::testing
