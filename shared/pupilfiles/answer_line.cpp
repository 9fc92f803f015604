#include "shared/pupilfiles/answer_line.h"

#include <array>
#include <cstddef>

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

// "YYYY-MM-DD" or "HH:MM:SS": three groups of digits of the given sizes between the separator.
bool Fields(std::string_view text, char separator, std::array<std::size_t, 3> sizes,
            std::array<int, 3>& numbers) {
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    if (k > 0) {
      if (text.empty() || text[0] != separator) return false;
      text.remove_prefix(1);
    }
    if (text.size() < sizes[k]) return false;
    int number = 0;
    for (const char digit : text.substr(0, sizes[k])) {
      if (!IsDigit(digit)) return false;
      number = number * 10 + (digit - '0');
    }
    numbers[k] = number;
    text.remove_prefix(sizes[k]);
  }
  return text.empty();
}

// The pieces between single separators; two in a row or one at an end give an empty piece.
// More than `Most` pieces give Most + 1, so that a caller sees there were too many.
template <std::size_t Most>
std::size_t Words(std::string_view line, char separator,
                  std::array<std::string_view, Most + 1>& words) {
  std::size_t count = 0;
  for (;;) {
    const std::size_t at = line.find(separator);
    words[count++] = line.substr(0, at);
    if (at == std::string_view::npos || count == Most + 1) return count;
    line.remove_prefix(at + 1);
  }
}

// The first three words of both kinds of line: "YYYY-MM-DD HH:MM:SS G", G a stall; 0 when
// they are not.
int DateTimeAndGame(std::string_view date_word, std::string_view time_word,
                    std::string_view game_word) {
  std::array<int, 3> date{}, time{};
  if (!Fields(date_word, '-', {4, 2, 2}, date) || date[1] < 1 || date[1] > 12 || date[2] < 1 ||
      date[2] > 31) {
    return 0;
  }
  if (!Fields(time_word, ':', {2, 2, 2}, time) || time[0] > 23 || time[1] > 59 || time[2] > 59) {
    return 0;
  }
  if (game_word.size() != 1 || game_word[0] < '1' || game_word[0] > '0' + kPoleGame) return 0;
  return game_word[0] - '0';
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
  std::array<std::string_view, 6> words;
  if (Words<5>(line, ' ', words) != 5) return std::nullopt;
  const int game = DateTimeAndGame(words[0], words[1], words[2]);
  if (game == 0) return std::nullopt;
  if (words[4] != "goed" && words[4] != "fout") return std::nullopt;
  std::array<std::string_view, 3> codes;
  const std::size_t count = Words<2>(words[3], '+', codes);
  if (count > (game == kPoleGame ? 2u : 1u)) return std::nullopt;
  for (std::size_t k = 0; k < count; ++k) {
    if (!IsCode(codes[k])) return std::nullopt;
  }
  LoggedAnswer answer{std::string(words[0]), std::string(words[1]), game, {}, words[4] == "goed"};
  answer.codes.assign(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(count));
  return answer;
}

std::string EncodeUnkeptLine(const UnkeptAnswers& unkept) {
  return unkept.date + " " + unkept.time + " " + std::to_string(unkept.game);
}

std::optional<UnkeptAnswers> DecodeUnkeptLine(std::string_view line) {
  std::array<std::string_view, 4> words;
  if (Words<3>(line, ' ', words) != 3) return std::nullopt;
  const int game = DateTimeAndGame(words[0], words[1], words[2]);
  if (game == 0) return std::nullopt;
  return UnkeptAnswers{std::string(words[0]), std::string(words[1]), game};
}

}  // namespace parade
