#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shared/machine/platform.h"
#include "shared/pupilfiles/answer_line.h"
#include "shared/pupilfiles/result_record.h"
#include "shared/pupilfiles/text_records.h"

namespace parade {

// The pupil files on the platform: where each lies, and how each is read and written. Their
// records and lines are encoded and decoded by the headers above, which need no platform.

std::string HandOffFilePath();
std::string NameFilePath();
// data directory + pupil number text + ".dat"
std::string ResultFilePath(std::string_view pupil_number_text);
// data directory + pupil number text + ".log": the pupil's answer log beside the result file.
std::string AnswerLogPath(std::string_view pupil_number_text);
// data directory + pupil number text + ".onv": one line for each game whose answers could not
// all be kept in the log (docs/answer-log.md).
std::string UnkeptAnswersPath(std::string_view pupil_number_text);

// The hand-off file: the main program writes the chosen pupil before each game and removes
// the file when it starts and stops; a game reads it at start.
void WriteHandOff(Platform& platform, std::string_view pupil_number_text);
std::string ReadHandOff(Platform& platform);
void RemoveHandOff(Platform& platform);

// One game played, as its result record keeps it: the game fills in its number, counts and
// end (naming only those), the frame the pupil and the start time it read at the start.
struct GameResult {
  std::string pupil_number_text{};
  std::string start_time{};  // HH:MM:SS, taken at program start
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

// Appends the line of one judged answer to the pupil's answer log, one whole line flushed to
// disk. A pupil number that is not one writes nothing, as for SaveResult. A log that cannot be
// written does not end the game: the failure is said once on standard error, a line for the
// game goes into the pupil's note of answers not kept, and the log is left alone for the rest
// of the game.
void LogAnswer(Platform& platform, std::string_view pupil_number_text, int game,
               std::string_view sign_code, bool right);
// The same for an answer about two signs at once, the upper and the lower of game 7's pole.
void LogAnswer(Platform& platform, std::string_view pupil_number_text, int game,
               std::string_view upper_code, std::string_view lower_code, bool right);

}  // namespace parade
