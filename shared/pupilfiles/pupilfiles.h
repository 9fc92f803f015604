#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shared/machine/platform.h"

namespace parade {

inline constexpr int kHandOffRecordLength = 2;
inline constexpr int kNameRecordLength = 30;
inline constexpr int kResultRecordLength = 10;
inline constexpr int kMaxPupils = 34;

// The text without the padding at its end: a record's field is padded with blanks.
std::string WithoutTrailing(std::string text, char padding = ' ');

std::string HandOffFilePath();
std::string NameFilePath();
// data directory + pupil number text + ".dat"
std::string ResultFilePath(std::string_view pupil_number_text);
// data directory + pupil number text + ".log": the pupil's answer log beside the result file.
std::string AnswerLogPath(std::string_view pupil_number_text);

// "7", "12": the decimal digits of a pupil number 1..35 without blank or leading zero. Only
// such a text may become part of a file name.
bool IsPupilNumberText(std::string_view text);

// The hand-off file: the main program writes the chosen pupil before each game and removes
// the file when it starts and stops; a game reads it at start.
void WriteHandOff(Platform& platform, std::string_view pupil_number_text);
std::string ReadHandOff(Platform& platform);
void RemoveHandOff(Platform& platform);

// A name record is empty when its first byte is a blank or a zero byte.
bool IsEmptyNameRecord(std::string_view record);

// What a game hands to SaveResult.
struct GameResult {
  std::string pupil_number_text;
  std::string start_time;  // HH:MM:SS, taken at program start
  int game_number = 0;
  std::array<int, 3> counts{};  // POGING, GOED, FOUT
  bool finished = false;
};

// The 10-byte record of a game played on date_text (MM-DD-YYYY) from start to end time.
std::string ResultRecord(const GameResult& result, std::string_view date_text,
                         std::string_view end_time);
// Appends the game's record to the pupil's result file, after the last whole record. A pupil
// number that is not one (a game started on its own) writes nothing.
void SaveResult(Platform& platform, const GameResult& result);

// One line of the answer log (docs/answer-log.md): date and time, game, sign, goed or fout.
// date_text is MM-DD-YYYY, time_text HH:MM:SS; the line has no line end.
std::string AnswerLine(std::string_view date_text, std::string_view time_text, int game,
                       std::string_view sign_code, bool right);
// Appends the line of one judged answer to the pupil's answer log, one whole line flushed to
// disk. A pupil number that is not one writes nothing, as for SaveResult.
void LogAnswer(Platform& platform, std::string_view pupil_number_text, int game,
               std::string_view sign_code, bool right);

}  // namespace parade
