#include "tools/parade-report/class_data.h"

#include <array>
#include <cstdint>
#include <initializer_list>

#include "printer/latin1.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "tools/parade-report/sign_catalogue.h"

namespace parade::report {
namespace {

bool Digits(std::string_view text) {
  if (text.empty()) return false;
  for (const char character : text) {
    if (character < '0' || character > '9') return false;
  }
  return true;
}

int Number(std::string_view digits) {
  int number = 0;
  for (const char digit : digits) number = number * 10 + (digit - '0');
  return number;
}

// "NN:NN:NN" or "NN-NN" style: digit groups of the given sizes between the separator.
bool Fields(std::string_view text, char separator, std::initializer_list<std::size_t> sizes,
            std::vector<int>& numbers) {
  numbers.clear();
  for (const std::size_t size : sizes) {
    if (!numbers.empty()) {
      if (text.empty() || text[0] != separator) return false;
      text.remove_prefix(1);
    }
    if (text.size() < size || !Digits(text.substr(0, size))) return false;
    numbers.push_back(Number(text.substr(0, size)));
    text.remove_prefix(size);
  }
  return text.empty();
}

// The pieces between single blanks; two blanks or a blank at an end give an empty piece.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  for (;;) {
    const std::size_t blank = line.find(' ');
    words.push_back(line.substr(0, blank));
    if (blank == std::string_view::npos) return words;
    line.remove_prefix(blank + 1);
  }
}

// The whole file, or "" when there is none.
std::string ReadFile(Platform& platform, const std::string& dos_path) {
  const auto file = platform.OpenInputFile(dos_path);
  std::string bytes;
  if (!file) return bytes;
  std::array<std::uint8_t, 65536> block{};
  for (std::size_t count; (count = file->Read(block)) > 0;) {
    bytes.append(reinterpret_cast<const char*>(block.data()), count);
  }
  return bytes;
}

std::vector<GameRecord> Records(std::string_view bytes) {
  std::vector<GameRecord> records;
  for (std::size_t at = 0; at + kResultRecordLength <= bytes.size(); at += kResultRecordLength) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[at + k - 1]); };
    GameRecord record;
    record.month = byte(1);
    record.day = byte(2);
    record.year = byte(3);
    record.minutes = byte(4);
    record.seconds = byte(5);
    record.game = byte(6);
    for (int k = 0; k < 3; ++k) record.counts[k] = byte(7 + static_cast<std::size_t>(k));
    record.finished = byte(10) == 'j';
    records.push_back(record);
  }
  return records;
}

// Reads the log's whole lines; the rest is counted in the skipped lines by number.
std::vector<Answer> Answers(std::string_view bytes, std::vector<int>& skipped_lines) {
  std::vector<Answer> answers;
  int number = 0;
  while (!bytes.empty()) {
    ++number;
    const std::size_t end = bytes.find('\n');
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    const auto answer = end == std::string_view::npos ? std::nullopt : ParseAnswerLine(line);
    if (answer) {
      answers.push_back(*answer);
    } else {
      skipped_lines.push_back(number);
    }
  }
  return answers;
}

std::string SkippedText(const Pupil& pupil, const std::vector<int>& lines) {
  std::string numbers;
  for (const int line : lines) numbers += (numbers.empty() ? "" : ", ") + std::to_string(line);
  return "Antwoorden van " + pupil.name + " (" + std::to_string(pupil.number) +
         ".log): " + (lines.size() == 1 ? "regel " : "regels ") + numbers +
         " beschadigd en overgeslagen; de rest is meegeteld.";
}

}  // namespace

std::optional<Answer> ParseAnswerLine(std::string_view line) {
  const std::vector<std::string_view> words = Words(line);
  if (words.size() != 5) return std::nullopt;
  std::vector<int> date, time;
  if (!Fields(words[0], '-', {4, 2, 2}, date) || date[1] < 1 || date[1] > 12 || date[2] < 1 ||
      date[2] > 31) {
    return std::nullopt;
  }
  if (!Fields(words[1], ':', {2, 2, 2}, time) || time[0] > 23 || time[1] > 59 || time[2] > 59) {
    return std::nullopt;
  }
  if (words[2].size() != 1 || words[2][0] < '1' || words[2][0] > '7') return std::nullopt;
  if (words[4] != "goed" && words[4] != "fout") return std::nullopt;
  Answer answer{
      std::string(words[0]), std::string(words[1]), words[2][0] - '0', {}, words[4] == "goed"};
  std::string_view codes = words[3];
  for (;;) {
    const std::size_t plus = codes.find('+');
    const std::string_view code = codes.substr(0, plus);
    if (FindSign(code) == nullptr) return std::nullopt;
    answer.codes.emplace_back(code);
    if (plus == std::string_view::npos) break;
    codes.remove_prefix(plus + 1);
  }
  // Only the pole game judges two signs at once.
  if (answer.codes.size() > (answer.game == 7 ? 2u : 1u)) return std::nullopt;
  return answer;
}

ClassData ReadClass(Platform& platform) {
  ClassData data;
  const std::string names = ReadFile(platform, NameFilePath());
  for (int k = 1; k <= kMaxPupils; ++k) {
    const std::size_t at = static_cast<std::size_t>(k - 1) * kNameRecordLength;
    if (at >= names.size()) break;
    std::string record = names.substr(at, kNameRecordLength);
    if (IsEmptyNameRecord(record)) break;
    while (!record.empty() && (record.back() == ' ' || record.back() == '\0')) record.pop_back();
    Pupil pupil;
    pupil.number = k;
    pupil.name = Utf8FromLatin1(record);
    const std::string number = std::to_string(k);
    pupil.records = Records(ReadFile(platform, ResultFilePath(number)));
    std::vector<int> skipped_lines;
    pupil.answers = Answers(ReadFile(platform, AnswerLogPath(number)), skipped_lines);
    if (!skipped_lines.empty()) data.skipped.push_back(SkippedText(pupil, skipped_lines));
    data.pupils.push_back(std::move(pupil));
  }
  return data;
}

}  // namespace parade::report
