#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace parade {

// The pupil files' text records: texts padded with blanks, never terminated.
inline constexpr int kHandOffRecordLength = 2;
inline constexpr int kNameRecordLength = 30;
inline constexpr int kMaxPupils = 34;
// A name has 1 to 17 characters; the rest of its record is padding.
inline constexpr int kMaxNameLength = 17;

// The text without the padding at its end: a record's field is padded with blanks.
std::string WithoutTrailing(std::string text, char padding = ' ');

// "7", "12": the decimal digits of a pupil number 1..35 without blank or leading zero. Only
// such a text may become part of a file name.
bool IsPupilNumberText(std::string_view text);

// The hand-off record: the pupil number text padded with a blank, "7 " or "12".
std::string EncodeHandOffRecord(std::string_view pupil_number_text);
// The record without its trailing blanks; a record of zero bytes (no hand-off written) gives
// a single zero byte, which is no pupil number text.
std::string DecodeHandOffRecord(std::string_view record);

// The name record of pupil k in naam.dat: the name padded with blanks, or cut, to 30 bytes.
std::string EncodeNameRecord(std::string_view name);
// A name record is empty when its first byte is a blank or a zero byte.
bool IsEmptyNameRecord(std::string_view record);
// The name as the list of pupils holds it: the record's first 17 characters without their
// trailing blanks. A record filled past them outside the system (or a file cut short, which
// reads zero bytes) never gives a name too long for the screens and the printout.
std::string ListedName(std::string_view record);
// The name as the teacher typed it, as a new name is compared with it: the record without its
// trailing zero bytes (a record past the end of a short file reads them), then its blanks.
std::string TypedName(std::string_view record);
// A name as a printout writes it: a byte that is no plain text (a control character, a byte
// of 128 or more) as "?", since naam.dat is written by hand at times and a printout may go to
// a file: no name may start a line or a page there, or send a printer a command.
std::string PrintedName(std::string_view name);
// The register held by the bytes of naam.dat: the typed names of the run of non-empty records
// from record 1, 34 at most.
std::vector<std::string> RegisterNames(std::string_view name_file);

}  // namespace parade
