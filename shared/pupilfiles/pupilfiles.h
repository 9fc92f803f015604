#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/machine/platform.h"
#include "shared/pupilfiles/answer_line.h"
#include "shared/pupilfiles/known_pupil.h"
#include "shared/pupilfiles/result_record.h"
#include "shared/pupilfiles/text_records.h"

namespace parade {

// The pupil files on the platform: where each lies, and how each is read and written. Their
// records and lines are encoded and decoded by the headers above, which need no platform.
// Sessions on one root take turns with the register's lock (register_lock.h): whatever reads
// the register or the result files holds it shared, whatever changes them holds it exclusive.

std::string NameFilePath();
// data directory + pupil number text + ".dat"
std::string ResultFilePath(std::string_view pupil_number_text);
// data directory + pupil number text + ".log": the pupil's answer log beside the result file.
std::string AnswerLogPath(std::string_view pupil_number_text);
// data directory + pupil number text + ".onv": one line for each game whose answers could not
// all be kept in the log (docs/answer-log.md).
std::string UnkeptAnswersPath(std::string_view pupil_number_text);

// The register now: the names of pupils 1, 2, ... as the teacher typed them.
std::vector<std::string> ReadRegister(Platform& platform);
// The known pupil's number in the register now, or 0 when it is no longer there; `known` then
// holds what its result file holds now. A name alone finds the pupil of that name.
int FindPupil(Platform& platform, KnownPupil& known);
// Pupil `number` of the register now as a session knows it; none beyond the register.
std::optional<KnownPupil> PupilAt(Platform& platform, int number);

// The session's place in the root, taken by the main program at its start (or by a harness
// in its stead) and held until it ends: the folder of its own hand-off, werkplek\N\ in the
// base directory, so that sessions on one root never read each other's.
void TakeSessionPlace(Platform& platform);

// The hand-off from the main program to a game, in the folder of the session's place (in the
// base directory when no main program holds one): the pupil's number in WDllnr.dat, and
// beside it in WDllnr.id the pupil as the main program knew it then, by which the game finds
// the pupil again when another session has renumbered the register meanwhile.
struct HandOff {
  std::string pupil_number_text{};
  std::optional<KnownPupil> pupil{};  // none: nobody knew the pupil, the number stands
};
// The main program writes it before each game and removes it when it starts and stops; a game
// reads it at start.
void WriteHandOff(Platform& platform, std::string_view pupil_number_text,
                  const std::optional<KnownPupil>& pupil);
HandOff ReadHandOff(Platform& platform);
void RemoveHandOff(Platform& platform);

// One game played, as its result record keeps it: the game fills in its number, counts and
// end (naming only those), the frame the pupil and the start time it read at the start.
struct GameResult {
  HandOff pupil{};
  std::string start_time{};  // HH:MM:SS, taken at program start
  int game_number = 0;
  std::array<int, 3> counts{};  // POGING, GOED, FOUT
  bool finished = false;
};

// The 10-byte record of a game played on date_text (MM-DD-YYYY) from start to end time.
std::string ResultRecord(const GameResult& result, std::string_view date_text,
                         std::string_view end_time);

// Whether a result was written to the pupil's files.
enum class Kept {
  kKept,
  kNoPupil,    // no pupil number: a game started on its own
  kPupilGone,  // the pupil was deleted while the game was played
};
// Appends the game's record to the pupil's result file, after the last whole record, under the
// number the pupil has now.
Kept SaveResult(Platform& platform, const GameResult& result);

// Appends the line of one judged answer to the pupil's answer log, one whole line flushed to
// disk, under the number the pupil has now (as SaveResult finds it); nothing when the pupil is
// gone or the number is not one. A log that cannot be written does not end the game: the
// failure is said once on standard error, a line for the game goes into the pupil's note of
// answers not kept, and the log is left alone for the rest of the game.
void LogAnswer(Platform& platform, const HandOff& pupil, int game, std::string_view sign_code,
               bool right);
// The same for an answer about two signs at once, the upper and the lower of game 7's pole.
void LogAnswer(Platform& platform, const HandOff& pupil, int game, std::string_view upper_code,
               std::string_view lower_code, bool right);

}  // namespace parade
