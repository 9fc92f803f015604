/*
 * Converts pupil numbers and names between plain strings and fixed-length records. Encoding cuts
 * or pads to the record length, and decoding strips the padding through WithoutTrailing.
 * RegisterNames walks a whole name file with these helpers.
 */
#include "shared/pupilfiles/text_records.h"

namespace parade {

std::string WithoutTrailing(std::string text, char padding) {
  while (!text.empty() && text.back() == padding) text.pop_back();
  return text;
}

bool IsPupilNumberText(std::string_view text) {
  // Two characters at most, so the sum below stays small: "35" gives 3 * 10 + 5 and passes, "36"
  // does not.
  if (text.empty() || text.size() > 2 || text[0] < '1' || text[0] > '9') return false;
  int number = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return false;
    number = number * 10 + (digit - '0');
  }
  return number <= kMaxPupils + 1;
}

std::string EncodeHandOffRecord(std::string_view pupil_number_text) {
  return (std::string(pupil_number_text) + "  ").substr(0, kHandOffRecordLength);
}

std::string DecodeHandOffRecord(std::string_view record) {
  std::string text = WithoutTrailing(std::string(record));
  if (!text.empty() && text.back() == '\0') text.resize(1);
  return text;
}

std::string EncodeNameRecord(std::string_view name) {
  std::string record(name.substr(0, kNameRecordLength));
  record.resize(kNameRecordLength, ' ');
  return record;
}

bool IsEmptyNameRecord(std::string_view record) {
  return record.empty() || record[0] == ' ' || record[0] == '\0';
}

std::string ListedName(std::string_view record) {
  return WithoutTrailing(std::string(record.substr(0, kMaxNameLength)));
}

std::string TypedName(std::string_view record) {
  // Zero bytes go first, since blanks in front of them could not be reached otherwise.
  return WithoutTrailing(WithoutTrailing(std::string(record), '\0'));
}

std::string PrintedName(std::string_view name) {
  std::string printed(name);
  for (char& character : printed) {
    // Bytes from 128 up are negative where char is signed and above '~' where it is not, so the
    // two tests catch them either way.
    if (character < ' ' || character > '~') character = '?';
  }
  return printed;
}

std::vector<std::string> RegisterNames(std::string_view name_file) {
  std::vector<std::string> names;
  for (std::size_t at = 0;
       names.size() < static_cast<std::size_t>(kMaxPupils) && at < name_file.size();
       at += kNameRecordLength) {
    const std::string_view record = name_file.substr(at, kNameRecordLength);
    // Stopping here instead of skipping keeps names[i] the name of pupil i + 1.
    if (IsEmptyNameRecord(record)) break;
    names.push_back(TypedName(record));
  }
  return names;
}

}  // namespace parade
