#include "shared/pupilfiles/answer_line.h"

#include <initializer_list>

namespace parade {

namespace {
constexpr int kPoleGame = 7;  // the only game that judges two signs at once

bool IsDigit(char character) {
  return character >= '0' && character <= '9';
}

// A sign's code: letters, digits and hyphens, as "J8", "D5-left", "info-camping".
bool IsCode(std::string_view text) {
  if (text.empty()) return false;
  for (const char character : text) {
    if (!IsDigit(character) && character != '-' && !(character >= 'A' && character <= 'Z') &&
        !(character >= 'a' && character <= 'z')) {
      return false;
    }
  }
  return true;
}

// "YYYY-MM-DD" or "HH:MM:SS": groups of digits of the given sizes between the separator.
bool Fields(std::string_view text, char separator, std::initializer_list<std::size_t> sizes,
            std::vector<int>& numbers) {
  numbers.clear();
  for (const std::size_t size : sizes) {
    if (!numbers.empty()) {
      if (text.empty() || text[0] != separator) return false;
      text.remove_prefix(1);
    }
    if (text.size() < size) return false;
    int number = 0;
    for (const char digit : text.substr(0, size)) {
      if (!IsDigit(digit)) return false;
      number = number * 10 + (digit - '0');
    }
    numbers.push_back(number);
    text.remove_prefix(size);
  }
  return text.empty();
}

// The pieces between single separators; two in a row or one at an end give an empty piece.
std::vector<std::string_view> Words(std::string_view line, char separator) {
  std::vector<std::string_view> words;
  for (;;) {
    const std::size_t at = line.find(separator);
    words.push_back(line.substr(0, at));
    if (at == std::string_view::npos) return words;
    line.remove_prefix(at + 1);
  }
}
}  // namespace

std::string LogDate(std::string_view date_text) {
  return std::string(date_text.substr(6, 4)) + "-" + std::string(date_text.substr(0, 2)) + "-" +
         std::string(date_text.substr(3, 2));
}

std::string EncodeAnswerLine(const LoggedAnswer& answer) {
  std::string codes;
  for (const std::string& code : answer.codes) codes += (codes.empty() ? "" : "+") + code;
  return answer.date + " " + answer.time + " " + std::to_string(answer.game) + " " + codes +
         (answer.right ? " goed" : " fout");
}

std::optional<LoggedAnswer> DecodeAnswerLine(std::string_view line) {
  const std::vector<std::string_view> words = Words(line, ' ');
  if (words.size() != 5) return std::nullopt;
  std::vector<int> date, time;
  if (!Fields(words[0], '-', {4, 2, 2}, date) || date[1] < 1 || date[1] > 12 || date[2] < 1 ||
      date[2] > 31) {
    return std::nullopt;
  }
  if (!Fields(words[1], ':', {2, 2, 2}, time) || time[0] > 23 || time[1] > 59 || time[2] > 59) {
    return std::nullopt;
  }
  if (words[2].size() != 1 || words[2][0] < '1' || words[2][0] > '0' + kPoleGame) {
    return std::nullopt;
  }
  if (words[4] != "goed" && words[4] != "fout") return std::nullopt;
  LoggedAnswer answer{
      std::string(words[0]), std::string(words[1]), words[2][0] - '0', {}, words[4] == "goed"};
  for (const std::string_view code : Words(words[3], '+')) {
    if (!IsCode(code)) return std::nullopt;
    answer.codes.emplace_back(code);
  }
  if (answer.codes.size() > (answer.game == kPoleGame ? 2u : 1u)) return std::nullopt;
  return answer;
}

}  // namespace parade
