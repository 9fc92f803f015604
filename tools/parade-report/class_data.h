#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/machine/platform.h"

namespace parade::report {

// One line of an answer log (docs/answer-log.md).
struct Answer {
  std::string date;  // YYYY-MM-DD
  std::string time;  // HH:MM:SS
  int game = 0;
  std::vector<std::string> codes;  // one sign, or the two of a pole in game 7
  bool right = false;
};

// One 10-byte result record, by its bytes.
struct GameRecord {
  int month = 0, day = 0, year = 0;
  int minutes = 0, seconds = 0;
  int game = 0;
  int counts[3] = {};  // POGING, GOED, FOUT
  bool finished = false;
};

struct Pupil {
  int number = 0;
  std::string name;  // as the teacher entered it, trailing blanks removed, in UTF-8
  std::vector<GameRecord> records;
  std::vector<Answer> answers;
};

struct ClassData {
  std::vector<Pupil> pupils;
  // What could not be read, one clear line each, in Dutch.
  std::vector<std::string> skipped;
};

// A whole log line without its line end, or nothing when it is not one: cut, garbled, or
// naming a sign no game asks.
std::optional<Answer> ParseAnswerLine(std::string_view line);

// The register, every pupil's results and answers, read from the root and never written.
ClassData ReadClass(Platform& platform);

}  // namespace parade::report
