/*
 * Keeps the pupils' result files and answer logs, and passes the chosen pupil from the main
 * program to a game. WriteHandOff stores the number and the pupil as known then; ReadHandOff gives
 * both back, and SaveResult and LogAnswer look the pupil up afresh before writing. Lookup and
 * write share one exclusive RegisterLock, so the number cannot go stale between them.
 * ReadRegister, FindPupil and PupilAt take no lock themselves: their caller must hold it.
 * TakeSessionPlace changes the folder the hand-off calls use, so it must come before them.
 */
#include "shared/pupilfiles/pupilfiles.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "shared/directories.h"
#include "shared/machine/dos_path.h"
#include "shared/pupilfiles/register_lock.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {
const std::string kPlacesFolder = std::string(kBaseDirectory) + "werkplek";

// The folder of the session's hand-off, ending in a backslash.
std::string HandOffFolder(Platform& platform) {
  const int place = platform.console().SessionPlace();
  if (place == 0) return kBaseDirectory;
  return kPlacesFolder + "\\" + std::to_string(place) + "\\";
}

std::string HandOffFilePath(Platform& platform) {
  return HandOffFolder(platform) + "WDllnr.dat";
}

std::string KnownPupilPath(Platform& platform) {
  return HandOffFolder(platform) + "WDllnr.id";
}

// The file's first bytes, at most `limit`.
std::string ReadStart(Platform& platform, const std::string& dos_path, std::size_t limit) {
  RecordFiles& files = platform.files();
  // Opened with one-byte records just to learn the length, then again with the wanted start as a
  // single record, so that one Get returns it whole. An empty file returns before a record length
  // of 0 could arise.
  int file = files.Open(dos_path, 1);
  const auto length = static_cast<std::size_t>(files.Lof(file));
  files.Close(file);
  if (length == 0 || limit == 0) return {};
  file = files.Open(dos_path, static_cast<int>(std::min(length, limit)));
  std::string bytes = files.Get(file, 1);
  files.Close(file);
  return bytes;
}

void RemoveIfThere(Platform& platform, const std::string& dos_path) {
  if (platform.files().Exists(dos_path)) platform.files().Kill(dos_path);
}

// The register's run of filled name records from record 1, 34 at most.
std::vector<std::string> NameRecordsNow(Platform& platform) {
  RecordFiles& files = platform.files();
  const int file = files.Open(NameFilePath(), kNameRecordLength);
  std::vector<std::string> records;
  // The first empty record ends the register, so element k - 1 of the vector is pupil k, and
  // filled records after a gap are not seen.
  for (int k = 1; k <= kMaxPupils; ++k) {
    std::string record = files.Get(file, k);
    if (IsEmptyNameRecord(record)) break;
    records.push_back(std::move(record));
  }
  files.Close(file);
  return records;
}

// The number the handed-over pupil has now, under the register's lock; empty when the pupil
// is gone.
std::string PupilNumberNow(Platform& platform, const HandOff& pupil) {
  if (!pupil.pupil) return pupil.pupil_number_text;
  // A copy, because FindPupil overwrites the results it is given, while the hand-off must stay as
  // it was read.
  KnownPupil known = *pupil.pupil;
  const int number = FindPupil(platform, known);
  return number == 0 ? std::string() : std::to_string(number);
}

// The log is ours, not the game's: a line that cannot be written must not cost the pupil the
// game and its result record. The first failure is said once and noted for the report; the
// log is not tried again in this game, so that it never holds some answers of a game and not
// others without the note.
void AppendAnswer(Platform& platform, const HandOff& pupil, int game,
                  std::vector<std::string> codes, bool right) {
  if (!IsPupilNumberText(pupil.pupil_number_text) || platform.program().answers_unkept) return;
  const std::string date = LogDate(platform.DateText());
  const std::string time = platform.TimeText();
  const LoggedAnswer answer{date, time, game, std::move(codes), right};
  const RegisterLock lock(platform, LockKind::kExclusive);
  const std::string number = PupilNumberNow(platform, pupil);
  if (number.empty()) return;  // the pupil is gone: the result will say so
  try {
    platform.files().AppendLine(AnswerLogPath(number), EncodeAnswerLine(answer));
  } catch (const PlatformFailure& failure) {
    // Set before the note is tried, so that the log is left alone for the rest of the game even
    // when the note fails too.
    platform.program().answers_unkept = true;
    std::fprintf(stderr, "%s: fout %d: de antwoorden van dit spel worden niet bewaard in %s\n",
                 platform.trace().module_name.c_str(), failure.number,
                 DosPathAsWritten(AnswerLogPath(number)).c_str());
    try {
      platform.files().AppendLine(UnkeptAnswersPath(number), EncodeUnkeptLine({date, time, game}));
    } catch (const PlatformFailure&) {
      // Said on standard error already; the game goes on.
    }
  }
}
}  // namespace

std::string NameFilePath() {
  return std::string(kBaseDirectory) + "naam.dat";
}
std::string ResultFilePath(std::string_view pupil_number_text) {
  return std::string(kDataDirectory) + std::string(pupil_number_text) + ".dat";
}

std::string AnswerLogPath(std::string_view pupil_number_text) {
  return std::string(kDataDirectory) + std::string(pupil_number_text) + ".log";
}

std::string UnkeptAnswersPath(std::string_view pupil_number_text) {
  return std::string(kDataDirectory) + std::string(pupil_number_text) + ".onv";
}

std::vector<std::string> ReadRegister(Platform& platform) {
  std::vector<std::string> names;
  // These names skip the ListedName step that KnownName takes, so they may differ from the name in
  // a KnownPupil; compare that one with KnownName, as FindPupil does.
  for (const std::string& record : NameRecordsNow(platform)) names.push_back(TypedName(record));
  return names;
}

// Say the pupil was known with 20 bytes of results and now stands at number 4 with 30 bytes that
// begin with those 20: this returns 4, and known.results becomes the 30 bytes. If the beginning
// differs it returns 0 and leaves known as it was.
int FindPupil(Platform& platform, KnownPupil& known) {
  const std::vector<std::string> records = NameRecordsNow(platform);
  for (std::size_t k = 0; k < records.size(); ++k) {
    const std::string name = KnownName(records[k]);
    if (name != known.name) continue;
    // Names are unique in the register: this one is the pupil, or the pupil is gone.
    const std::string number = std::to_string(k + 1);
    std::string results = ReadStart(platform, ResultFilePath(number), kMostKnownResults);
    if (!IsKnownPupil(known, name, results)) return 0;
    known.results = std::move(results);
    return static_cast<int>(k + 1);
  }
  return 0;
}

std::optional<KnownPupil> PupilAt(Platform& platform, int number) {
  const std::vector<std::string> records = NameRecordsNow(platform);
  if (number < 1 || number > static_cast<int>(records.size())) return std::nullopt;
  return KnownPupil{KnownName(records[static_cast<std::size_t>(number - 1)]),
                    ReadStart(platform, ResultFilePath(std::to_string(number)), kMostKnownResults)};
}

void TakeSessionPlace(Platform& platform) {
  const int place = platform.locks().ClaimPlace();
  // The parent folder is made before the numbered one in it, and the console learns the place
  // last, so that hand-off paths point into the folder only once it has been made.
  platform.files().MakeFolder(kPlacesFolder);
  platform.files().MakeFolder(kPlacesFolder + "\\" + std::to_string(place));
  platform.console().SetSessionPlace(place);
}

void WriteHandOff(Platform& platform, std::string_view pupil_number_text,
                  const std::optional<KnownPupil>& pupil) {
  RecordFiles& files = platform.files();
  const std::string known_path = KnownPupilPath(platform);
  // The old WDllnr.id goes first, whether or not a new one follows. Left beside a new number
  // without a known pupil, it would make the game look for the previous pupil, since
  // PupilNumberNow prefers the known pupil to the number.
  RemoveIfThere(platform, known_path);
  if (pupil) {
    const std::string bytes = EncodeKnownPupil(*pupil);
    const int file = files.Open(known_path, static_cast<int>(bytes.size()));
    files.Put(file, 1, bytes);
    files.Close(file);
  }
  const std::string path = HandOffFilePath(platform);
  files.Close(files.Open(path, kHandOffRecordLength));
  files.Kill(path);
  const int file = files.Open(path, kHandOffRecordLength);
  files.Put(file, 1, EncodeHandOffRecord(pupil_number_text));
  files.Close(file);
}

HandOff ReadHandOff(Platform& platform) {
  RecordFiles& files = platform.files();
  const int file = files.Open(HandOffFilePath(platform), kHandOffRecordLength);
  HandOff hand_off{DecodeHandOffRecord(files.Get(file, 1)), std::nullopt};
  files.Close(file);
  const std::string known_path = KnownPupilPath(platform);
  if (files.Exists(known_path)) {
    // A file that names nobody still sets the pupil, with an empty name. FindPupil then returns 0,
    // so SaveResult reports the pupil gone; only a missing file lets the number stand.
    hand_off.pupil =
        DecodeKnownPupil(ReadStart(platform, known_path, kNameRecordLength + kMostKnownResults));
  }
  return hand_off;
}

void RemoveHandOff(Platform& platform) {
  RecordFiles& files = platform.files();
  const std::string path = HandOffFilePath(platform);
  files.Close(files.Open(path, kHandOffRecordLength));
  files.Kill(path);
  RemoveIfThere(platform, KnownPupilPath(platform));
}

// The day comes from date_text, which SaveResult reads when the game is saved: a game played past
// midnight is kept under the later day.
std::string ResultRecord(const GameResult& result, std::string_view date_text,
                         std::string_view end_time) {
  PlayedGame game = PlayedOn(date_text, result.start_time, end_time);
  game.game_number = result.game_number;
  game.counts = result.counts;
  game.end_marker = result.finished ? kFinished : kStopped;
  return EncodeResultRecord(game);
}

Kept SaveResult(Platform& platform, const GameResult& result) {
  SubId sub(platform, 120);
  // Built before the lock is taken, so that waiting for another session does not count as play
  // time.
  const std::string record = ResultRecord(result, platform.DateText(), platform.TimeText());
  if (!IsPupilNumberText(result.pupil.pupil_number_text)) return Kept::kNoPupil;
  const RegisterLock lock(platform, LockKind::kExclusive);
  const std::string number = PupilNumberNow(platform, result.pupil);
  if (number.empty()) return Kept::kPupilGone;
  RecordFiles& files = platform.files();
  const int file = files.Open(ResultFilePath(number), kResultRecordLength);
  // Rounded as BASIC assigned it to an integer: halves to the even neighbour.
  const long record_number =
      std::lrint(static_cast<double>(files.Lof(file)) / kResultRecordLength + 1);
  // Records count from 1: an empty file gives record 1, and one of 30 bytes gives 30 / 10 + 1 = 4,
  // just after the third.
  files.Put(file, record_number, record);
  files.Close(file);
  return Kept::kKept;
}

void LogAnswer(Platform& platform, const HandOff& pupil, int game, std::string_view sign_code,
               bool right) {
  AppendAnswer(platform, pupil, game, {std::string(sign_code)}, right);
}

void LogAnswer(Platform& platform, const HandOff& pupil, int game, std::string_view upper_code,
               std::string_view lower_code, bool right) {
  // Both codes go into one line, upper first, joined by a plus sign; DecodeAnswerLine accepts such
  // a pair for game 7 only.
  AppendAnswer(platform, pupil, game, {std::string(upper_code), std::string(lower_code)}, right);
}

}  // namespace parade
