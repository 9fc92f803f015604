#include "main/change_record.h"

#include <cstdio>

#include "shared/pupilfiles/text_records.h"

namespace parade {

namespace {
// The record: the mark of its form, the kind, p and c as two digits each, the name records,
// for deleting one the contents of pupils p .. c (result file, log, note of answers not kept;
// each a length of ten digits and a CRC of eight hex digits, or dashes for a file not there),
// the CRC of all that, and a line end. A line "+NNN" follows for every step done.
// The record of the older form was the kind, p, c and the name records alone.
constexpr std::string_view kMark = "W2";
constexpr std::size_t kContentLength = 18;
constexpr std::size_t kCrcLength = 8;

std::string TwoDigitText(int number) {
  return std::string(1, static_cast<char>('0' + number / 10)) +
         static_cast<char>('0' + number % 10);
}

bool IsDigit(char character) {
  return character >= '0' && character <= '9';
}

bool AreDigits(std::string_view text) {
  for (const char character : text) {
    if (!IsDigit(character)) return false;
  }
  return !text.empty();
}

std::string CrcText(std::uint32_t crc) {
  char text[kCrcLength + 1];
  std::snprintf(text, sizeof text, "%08x", crc);
  return text;
}

std::string EncodeContent(const FileContent& content) {
  if (!content.present) return std::string(kContentLength, '-');
  char text[kContentLength + 1];
  std::snprintf(text, sizeof text, "%010ld", content.length);
  return text + CrcText(content.crc);
}

bool DecodeCrc(std::string_view text, std::uint32_t& crc) {
  crc = 0;
  for (const char character : text) {
    const int value = IsDigit(character)                     ? character - '0'
                      : character >= 'a' && character <= 'f' ? character - 'a' + 10
                                                             : -1;
    if (value < 0) return false;
    crc = crc << 4 | static_cast<std::uint32_t>(value);
  }
  return true;
}

bool DecodeContent(std::string_view text, FileContent& content) {
  content = {};
  if (text == std::string(kContentLength, '-')) return true;
  content.present = true;
  const std::string_view length = text.substr(0, 10);
  if (!AreDigits(length)) return false;
  content.length = std::stol(std::string(length));
  return DecodeCrc(text.substr(10), content.crc);
}

// The number of name records and of pupils' contents a change of this kind holds; false for
// a kind or pupils that are no change.
bool Sizes(const Change& change, int& names, int& pupils) {
  const bool pupils_fit = change.p >= 1 && change.p <= change.c && change.c <= kMaxPupils;
  switch (change.kind) {
    case Change::Kind::kAdd:
      names = 1;
      pupils = 0;
      return pupils_fit && change.p == change.c;
    case Change::Kind::kDeleteOne:
      names = change.c - change.p;
      pupils = change.c - change.p + 1;
      return pupils_fit;
    case Change::Kind::kDeleteAll:
      names = pupils = 0;
      return change.p == 0 && change.c == 0;
  }
  return false;
}

// Kind, p and c from the text at `at`; false when they are no change.
bool DecodeHead(const std::string& bytes, std::size_t at, Change& change, int& names, int& pupils) {
  if (bytes.size() < at + 5 || !AreDigits(std::string_view(bytes).substr(at + 1, 4))) {
    return false;
  }
  change.kind = static_cast<Change::Kind>(bytes[at]);
  change.p = (bytes[at + 1] - '0') * 10 + (bytes[at + 2] - '0');
  change.c = (bytes[at + 3] - '0') * 10 + (bytes[at + 4] - '0');
  return Sizes(change, names, pupils);
}

std::optional<Change> DecodeOldForm(const std::string& bytes) {
  Change change;
  int names = 0, pupils = 0;
  if (!DecodeHead(bytes, 0, change, names, pupils) ||
      bytes.size() != 5 + static_cast<std::size_t>(names) * kNameRecordLength) {
    return std::nullopt;
  }
  change.names = bytes.substr(5);
  change.of_old_form = true;
  return change;
}

// Counts the lines "+NNN" that follow one another from step 1; anything else (a line cut short
// by a stop while it was written) is passed over.
int StepsDone(std::string_view lines) {
  int done = 0;
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    if (end == std::string_view::npos) break;
    const std::string_view line = lines.substr(0, end);
    lines.remove_prefix(end + 1);
    if (line.size() == 4 && line[0] == '+' && AreDigits(line.substr(1)) &&
        std::stoi(std::string(line.substr(1))) == done + 1) {
      ++done;
    }
  }
  return done;
}
}  // namespace

std::string EncodeChange(const Change& change) {
  std::string bytes = std::string(kMark) + static_cast<char>(change.kind) + TwoDigitText(change.p) +
                      TwoDigitText(change.c) + change.names;
  for (const Change::PupilContents& pupil : change.pupils) {
    bytes += EncodeContent(pupil.results) + EncodeContent(pupil.log) + EncodeContent(pupil.gaps);
  }
  return bytes + CrcText(Crc32(0, bytes)) + "\n";
}

std::string StepDoneLine(int step) {
  char text[8];
  std::snprintf(text, sizeof text, "+%03d", step);
  return text;
}

std::optional<Change> DecodeChange(const std::string& bytes, bool& damaged) {
  damaged = false;
  if (!bytes.starts_with(kMark)) {
    // Only a record cut short at its first bytes would start with part of the mark.
    if (std::string_view(kMark).starts_with(bytes)) damaged = true;
    return damaged ? std::nullopt : DecodeOldForm(bytes);
  }
  damaged = true;
  Change change;
  int names = 0, pupils = 0;
  if (!DecodeHead(bytes, kMark.size(), change, names, pupils)) return std::nullopt;
  const std::size_t names_at = kMark.size() + 5;
  const std::size_t pupils_at = names_at + static_cast<std::size_t>(names) * kNameRecordLength;
  const std::size_t crc_at = pupils_at + static_cast<std::size_t>(pupils) * 3 * kContentLength;
  std::uint32_t crc = 0;
  if (bytes.size() < crc_at + kCrcLength + 1 || bytes[crc_at + kCrcLength] != '\n' ||
      !DecodeCrc(std::string_view(bytes).substr(crc_at, kCrcLength), crc) ||
      crc != Crc32(0, std::string_view(bytes).substr(0, crc_at))) {
    return std::nullopt;
  }
  change.names = bytes.substr(names_at, pupils_at - names_at);
  for (std::size_t at = pupils_at; at < crc_at; at += 3 * kContentLength) {
    Change::PupilContents pupil;
    const std::string_view text = std::string_view(bytes).substr(at, 3 * kContentLength);
    if (!DecodeContent(text.substr(0, kContentLength), pupil.results) ||
        !DecodeContent(text.substr(kContentLength, kContentLength), pupil.log) ||
        !DecodeContent(text.substr(2 * kContentLength), pupil.gaps)) {
      return std::nullopt;
    }
    change.pupils.push_back(pupil);
  }
  change.steps_done = StepsDone(std::string_view(bytes).substr(crc_at + kCrcLength + 1));
  damaged = false;
  return change;
}

}  // namespace parade
