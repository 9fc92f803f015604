/*
 * Checks class events and carries them between memory and JSON, for the server and for the
 * device's own storage alike. ParseEvent() builds an event field by field and stops at the first
 * one that fails, using the validators here. ToJson() writes the fields that ParseEvent() asks for
 * by kind, so a valid event reads back the same; it does no checking itself. The binary result
 * record travels as hexadecimal text, because JSON strings cannot hold arbitrary bytes.
 */
#include "shared/classlog/events.h"

#include <array>
#include <nlohmann/json.hpp>

#include "shared/pupilfiles/answer_line.h"
#include "shared/pupilfiles/result_record.h"

namespace parade::classlog {

namespace {
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

// The number in text[at, at + n) when every character is a digit and it lies in [low, high].
bool NumberIn(std::string_view text, std::size_t at, std::size_t n, int low, int high) {
  int value = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    // The bound is tested before each character, so text that is too short gives false instead of
    // a read past its end.
    if (i >= text.size() || !IsDigit(text[i])) return false;
    value = value * 10 + (text[i] - '0');
  }
  return value >= low && value <= high;
}

// "YYYY-MM-DD" then `separator` then "HH:MM:SS".
bool IsDateAndTime(std::string_view text, char separator) {
  // The length test comes first because the separators are then read by index. Each part is
  // checked on its own: the day may be up to 31 whatever the month.
  return text.size() == 19 && NumberIn(text, 0, 4, 0, 9999) && text[4] == '-' &&
         NumberIn(text, 5, 2, 1, 12) && text[7] == '-' && NumberIn(text, 8, 2, 1, 31) &&
         text[10] == separator && NumberIn(text, 11, 2, 0, 23) && text[13] == ':' &&
         NumberIn(text, 14, 2, 0, 59) && text[16] == ':' && NumberIn(text, 17, 2, 0, 59);
}

struct KindText {
  EventKind kind;
  std::string_view text;
};
// KindName() and ParseEvent() both search this table, so a new kind needs its row here, and a
// larger array size, to be written and read.
constexpr std::array<KindText, 4> kKinds{{{EventKind::kPupilAdded, "pupil_added"},
                                          {EventKind::kPupilDeleted, "pupil_deleted"},
                                          {EventKind::kAllDeleted, "all_deleted"},
                                          {EventKind::kResult, "result"}}};

// The pointer leads into the object itself and holds only while that object lives unchanged.
const nlohmann::json* Field(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// The string at `key`, or nullopt when it is missing or not a string.
std::optional<std::string> Text(const nlohmann::json& object, const char* key) {
  const nlohmann::json* field = Field(object, key);
  if (field == nullptr || !field->is_string()) return std::nullopt;
  return field->get<std::string>();
}
}  // namespace

bool IsValidId(std::string_view id) {
  if (id.size() != kIdLength) return false;
  // Upper-case digits are refused, which gives each id a single spelling; ids are compared as
  // plain strings elsewhere.
  for (const char c : id) {
    if (!IsDigit(c) && !(c >= 'a' && c <= 'f')) return false;
  }
  return true;
}

bool IsValidName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  if (name.front() == ' ' || name.back() == ' ') return false;
  for (const char c : name) {
    if (!IsUpper(c) && c != ' ') return false;
  }
  return true;
}

bool IsValidRecord(std::string_view record) {
  // The length is settled before decoding, so the decoder gets exactly one record.
  if (record.size() != kRecordLength) return false;
  const PlayedGame game = DecodeResultRecord(record);
  // The counts may be any byte.
  return game.month >= 1 && game.month <= 12 && game.day >= 1 && game.day <= 31 && game.year >= 0 &&
         game.year <= 99 && game.minutes >= 0 && game.minutes <= 59 && game.seconds >= 0 &&
         game.seconds <= 59 && game.game_number >= 1 && game.game_number <= 7 &&
         (game.end_marker == kFinished || game.end_marker == kStopped);
}

bool IsValidAnswerLine(std::string_view line) {
  if (line.size() > kMaxAnswerLineLength) return false;
  // Exactly as a game writes it: decoded and written again, the same bytes.
  const std::optional<LoggedAnswer> answer = DecodeAnswerLine(line);
  return answer && EncodeAnswerLine(*answer) == line;
}

bool IsValidTime(std::string_view at) {
  return IsDateAndTime(at, 'T');
}

std::string_view KindName(EventKind kind) {
  for (const KindText& entry : kKinds) {
    if (entry.kind == kind) return entry.text;
  }
  // A kind that is not in the table gives an empty text.
  return {};
}

std::string ToHex(std::string_view bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    // A plain char may be negative, and shifting it would give a negative index. As unsigned, byte
    // 195 gives 12 and 3, written "c3".
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

// Odd lengths, upper-case digits and other characters give nullopt, while empty input gives an
// empty string. "1f" becomes 1 * 16 + 15 = 31.
std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  const auto nibble = [](char c) -> int {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = nibble(hex[i]), low = nibble(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

nlohmann::json ToJson(const Event& event) {
  nlohmann::json out = {{"id", event.id}, {"kind", KindName(event.kind)}, {"at", event.at}};
  if (event.kind != EventKind::kAllDeleted) out["pupil"] = event.pupil;
  if (event.kind == EventKind::kPupilAdded) out["name"] = event.name;
  if (event.kind == EventKind::kResult) {
    out["record"] = ToHex(event.record);
    out["log"] = event.answer_lines;
  }
  // A waiting event has seq 0, which ParseEvent() would refuse. Leaving the field out is what lets
  // pending events be read back from the saved state.
  if (event.seq > 0) out["seq"] = event.seq;
  if (!event.device.empty()) out["device"] = event.device;
  return out;
}

Parsed ParseEvent(const nlohmann::json& value) {
  Parsed parsed;
  Event& event = parsed.event;
  // Returns a copy with the fields read so far still filled in, so callers have to look at the
  // refusal before using the event.
  const auto refuse = [&](std::string why) {
    parsed.refusal = std::move(why);
    return parsed;
  };
  if (!value.is_object()) return refuse("not an object");
  const auto id = Text(value, "id");
  if (!id || !IsValidId(*id)) return refuse("no valid id");
  event.id = *id;
  const auto kind = Text(value, "kind");
  // Needed because a new Event already has the kind kResult; without the flag an unknown kind
  // would pass for a result.
  bool known = false;
  for (const KindText& entry : kKinds) {
    if (kind && *kind == entry.text) {
      event.kind = entry.kind;
      known = true;
    }
  }
  if (!known) return refuse("unknown kind");
  const auto at = Text(value, "at");
  if (!at || !IsValidTime(*at)) return refuse("no valid time");
  event.at = *at;
  // Fields that do not belong to the kind are ignored, not refused: a "pupil" on an all_deleted
  // event is not stored.
  if (event.kind != EventKind::kAllDeleted) {
    const auto pupil = Text(value, "pupil");
    if (!pupil || !IsValidId(*pupil)) return refuse("no valid pupil id");
    event.pupil = *pupil;
  }
  if (event.kind == EventKind::kPupilAdded) {
    const auto name = Text(value, "name");
    if (!name || !IsValidName(*name)) return refuse("no valid name");
    event.name = *name;
  }
  if (event.kind == EventKind::kResult) {
    const auto hex = Text(value, "record");
    const auto record = hex ? FromHex(*hex) : std::nullopt;
    if (!record || !IsValidRecord(*record)) return refuse("no valid result record");
    event.record = *record;
    const nlohmann::json* lines = Field(value, "log");
    // The number of lines is limited before the loop, so an oversized log is refused without any
    // line being decoded.
    if (lines == nullptr || !lines->is_array() || lines->size() > kMaxAnswerLines) {
      return refuse("no valid answer log");
    }
    for (const nlohmann::json& line : *lines) {
      if (!line.is_string() || !IsValidAnswerLine(line.get_ref<const std::string&>())) {
        return refuse("no valid answer log");
      }
      event.answer_lines.push_back(line.get<std::string>());
    }
  }
  // Both seq and device may be missing, but when present they have to be valid: a seq of 0, -3,
  // 2.0 or null refuses the whole event.
  if (const nlohmann::json* seq = Field(value, "seq")) {
    if (!seq->is_number_integer() || seq->get<std::int64_t>() <= 0) return refuse("no valid seq");
    event.seq = seq->get<std::int64_t>();
  }
  if (const nlohmann::json* device = Field(value, "device")) {
    if (!device->is_string() || !IsValidId(device->get_ref<const std::string&>())) {
      return refuse("no valid device");
    }
    event.device = device->get<std::string>();
  }
  return parsed;
}

}  // namespace parade::classlog
