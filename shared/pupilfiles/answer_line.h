#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parade {

// One line of an answer log (docs/answer-log.md): date and time, game, sign, goed or fout.
struct LoggedAnswer {
  std::string date;  // YYYY-MM-DD
  std::string time;  // HH:MM:SS
  int game = 0;
  // One sign's code, or in game 7 the two signs of the pole, upper first.
  std::vector<std::string> codes;
  bool right = false;

  bool operator==(const LoggedAnswer&) const = default;
};

// The clock's date text MM-DD-YYYY as the log writes it, YYYY-MM-DD, so that lines sort as
// they were written.
std::string LogDate(std::string_view date_text);

// The line without its line end.
std::string EncodeAnswerLine(const LoggedAnswer& answer);
// A whole line without its line end, or nothing when it is not of this form: cut, garbled, or
// with two signs outside game 7. Whether a game asks the sign is the reader's to judge.
std::optional<LoggedAnswer> DecodeAnswerLine(std::string_view line);

// One line of a pupil's note of answers not kept: a game whose log could not be written from
// one answer on, with the day and time of that answer.
struct UnkeptAnswers {
  std::string date;  // YYYY-MM-DD
  std::string time;  // HH:MM:SS
  int game = 0;

  bool operator==(const UnkeptAnswers&) const = default;
};

std::string EncodeUnkeptLine(const UnkeptAnswers& unkept);
// A whole line without its line end, or nothing when it is not of this form.
std::optional<UnkeptAnswers> DecodeUnkeptLine(std::string_view line);

}  // namespace parade
