/*
 * Reads the register and each pupil's result and answer files into one ClassData, under a shared
 * register lock held for the whole read. A pupil's place in the register is also the number that
 * names the files, so names and files must come from the same state. Damaged log lines do not stop
 * the reading: they are left out and reported per pupil in Dutch.
 */
#include "tools/parade-report/class_data.h"

#include <array>
#include <cstdint>

#include "printer/latin1.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/pupilfiles/register_lock.h"
#include "shared/signs/sign_catalogue.h"

namespace parade::report {
namespace {

// The whole file, or "" when there is none.
std::string ReadFile(Platform& platform, const std::string& dos_path) {
  const auto file = platform.OpenInputFile(dos_path);
  std::string bytes;
  if (!file) return bytes;
  std::array<std::uint8_t, 65536> block{};
  // A read may fill only part of the block, so just count bytes are appended; a count of 0 ends
  // the file.
  for (std::size_t count; (count = file->Read(block)) > 0;) {
    bytes.append(reinterpret_cast<const char*>(block.data()), count);
  }
  return bytes;
}

// The whole records of the file; bytes after the last whole one are not read.
std::vector<PlayedGame> Records(std::string_view bytes) {
  std::vector<PlayedGame> records;
  // With records of length L, a file of 2L + 3 bytes gives records at 0 and L and ignores the last
  // 3 bytes.
  for (std::size_t at = 0; at + kResultRecordLength <= bytes.size(); at += kResultRecordLength) {
    records.push_back(DecodeResultRecord(bytes.substr(at, kResultRecordLength)));
  }
  return records;
}

// Reads the log's whole lines; the rest is counted in the skipped lines by number.
std::vector<LoggedAnswer> Answers(std::string_view bytes, std::vector<int>& skipped_lines) {
  std::vector<LoggedAnswer> answers;
  int number = 0;
  while (!bytes.empty()) {
    ++number;
    const std::size_t end = bytes.find('\n');
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    // A last line without a line end counts as cut off and is skipped, even if it would decode.
    // Empty lines also go through ParseAnswerLine, and number counts every line so that the report
    // points to the right one.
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

std::optional<LoggedAnswer> ParseAnswerLine(std::string_view line) {
  std::optional<LoggedAnswer> answer = DecodeAnswerLine(line);
  if (!answer) return std::nullopt;
  // One unknown sign code rejects the whole answer, so the codes in the answers that ReadClass
  // keeps can be found in the catalogue.
  for (const std::string& code : answer->codes) {
    if (signs::FindSign(code) == nullptr) return std::nullopt;
  }
  return answer;
}

ClassData ReadClass(Platform& platform) {
  // The register and the files as one whole, not half renumbered by another computer.
  const RegisterLock lock(platform, LockKind::kShared);
  ClassData data;
  const std::vector<std::string> names = RegisterNames(ReadFile(platform, NameFilePath()));
  for (std::size_t k = 1; k <= names.size(); ++k) {
    Pupil pupil;
    pupil.number = static_cast<int>(k);
    pupil.name = Utf8FromLatin1(names[k - 1]);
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
