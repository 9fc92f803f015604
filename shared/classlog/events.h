#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/pupilfiles/result_record.h"

namespace parade::classlog {

// A class is the ordered log of these events; every device turns the same log into the same
// files. Ids are made on the device that made the event: 32 lower-case hexadecimal digits.
enum class EventKind { kPupilAdded, kPupilDeleted, kAllDeleted, kResult };

struct Event {
  std::string id;
  EventKind kind = EventKind::kResult;
  std::string pupil;   // the pupil's id; empty for kAllDeleted
  std::string name;    // kPupilAdded: the name as the register holds it, without padding
  std::string record;  // kResult: the 10-byte result record
  std::vector<std::string> answer_lines;  // kResult: the answer-log lines, without line ends
  std::string at;        // when the device made it, its local time: YYYY-MM-DDTHH:MM:SS
  std::int64_t seq = 0;  // the server's number for it; 0 while it waits to be sent
  std::string device;    // the device that sent it, as the server knows it
};

inline constexpr std::size_t kIdLength = 32;
inline constexpr std::size_t kMaxNameLength = 17;
inline constexpr std::size_t kRecordLength = kResultRecordLength;
inline constexpr std::size_t kMaxAnswerLines = 2000;
inline constexpr std::size_t kMaxAnswerLineLength = 80;

bool IsValidId(std::string_view id);
// 1..17 upper-case letters and blanks, no blank at either end: what the name entry makes.
bool IsValidName(std::string_view name);
// Every byte in its range: month, day, year, minutes, seconds, game 1..7, three counts, j/n.
bool IsValidRecord(std::string_view record);
// "1995-03-27 10:20:10 2 C14 goed": date, time, game, sign code, goed or fout.
bool IsValidAnswerLine(std::string_view line);
bool IsValidTime(std::string_view at);

std::string_view KindName(EventKind kind);

// The event as it travels and is stored. seq and device only when set.
nlohmann::json ToJson(const Event& event);

// An event read from outside, checked whole: its shape and every field. Empty `refusal` when
// taken; otherwise why not, in words for a log (never with the name in it).
struct Parsed {
  Event event;
  std::string refusal;
};
Parsed ParseEvent(const nlohmann::json& value);

std::string ToHex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view hex);

}  // namespace parade::classlog
