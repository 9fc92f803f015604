#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/machine/platform.h"
#include "shared/pupilfiles/answer_line.h"
#include "shared/pupilfiles/result_record.h"

namespace parade::report {

struct Pupil {
  int number = 0;
  std::string name;  // as the teacher entered it, trailing blanks removed, in UTF-8
  std::vector<PlayedGame> records;
  std::vector<LoggedAnswer> answers;
};

struct ClassData {
  std::vector<Pupil> pupils;
  // What could not be read, one clear line each, in Dutch.
  std::vector<std::string> skipped;
};

// A whole log line without its line end, or nothing when it is not one: cut, garbled, or
// naming a sign no game asks.
std::optional<LoggedAnswer> ParseAnswerLine(std::string_view line);

// The register, every pupil's results and answers, read from the root and never written.
ClassData ReadClass(Platform& platform);

}  // namespace parade::report
