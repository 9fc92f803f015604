#include "shared/pupilfiles/pupilfiles.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "shared/directories.h"
#include "shared/machine/dos_path.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {
// The log is ours, not the game's: a line that cannot be written must not cost the pupil the
// game and its result record. The first failure is said once and noted for the report; the
// log is not tried again in this game, so that it never holds some answers of a game and not
// others without the note.
void AppendAnswer(Platform& platform, std::string_view pupil_number_text, int game,
                  std::vector<std::string> codes, bool right) {
  if (!IsPupilNumberText(pupil_number_text) || platform.program().answers_unkept) return;
  const std::string date = LogDate(platform.DateText());
  const std::string time = platform.TimeText();
  const LoggedAnswer answer{date, time, game, std::move(codes), right};
  try {
    platform.files().AppendLine(AnswerLogPath(pupil_number_text), EncodeAnswerLine(answer));
  } catch (const PlatformFailure& failure) {
    platform.program().answers_unkept = true;
    std::fprintf(stderr, "%s: fout %d: de antwoorden van dit spel worden niet bewaard in %s\n",
                 platform.trace().module_name.c_str(), failure.number,
                 DosPathAsWritten(AnswerLogPath(pupil_number_text)).c_str());
    try {
      platform.files().AppendLine(UnkeptAnswersPath(pupil_number_text),
                                  EncodeUnkeptLine({date, time, game}));
    } catch (const PlatformFailure&) {
      // Said on standard error already; the game goes on.
    }
  }
}
}  // namespace

std::string HandOffFilePath() {
  return std::string(kBaseDirectory) + "WDllnr.dat";
}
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

void WriteHandOff(Platform& platform, std::string_view pupil_number_text) {
  RecordFiles& files = platform.files();
  files.Close(files.Open(HandOffFilePath(), kHandOffRecordLength));
  files.Kill(HandOffFilePath());
  const int file = files.Open(HandOffFilePath(), kHandOffRecordLength);
  files.Put(file, 1, EncodeHandOffRecord(pupil_number_text));
  files.Close(file);
}

std::string ReadHandOff(Platform& platform) {
  RecordFiles& files = platform.files();
  const int file = files.Open(HandOffFilePath(), kHandOffRecordLength);
  std::string text = DecodeHandOffRecord(files.Get(file, 1));
  files.Close(file);
  return text;
}

void RemoveHandOff(Platform& platform) {
  RecordFiles& files = platform.files();
  files.Close(files.Open(HandOffFilePath(), kHandOffRecordLength));
  files.Kill(HandOffFilePath());
}

std::string ResultRecord(const GameResult& result, std::string_view date_text,
                         std::string_view end_time) {
  PlayedGame game = PlayedOn(date_text, result.start_time, end_time);
  game.game_number = result.game_number;
  game.counts = result.counts;
  game.end_marker = result.finished ? kFinished : kStopped;
  return EncodeResultRecord(game);
}

void SaveResult(Platform& platform, const GameResult& result) {
  SubId sub(platform, 120);
  const std::string record = ResultRecord(result, platform.DateText(), platform.TimeText());
  if (!IsPupilNumberText(result.pupil_number_text)) return;
  RecordFiles& files = platform.files();
  const int file = files.Open(ResultFilePath(result.pupil_number_text), kResultRecordLength);
  // Rounded as BASIC assigned it to an integer: halves to the even neighbour.
  const long record_number =
      std::lrint(static_cast<double>(files.Lof(file)) / kResultRecordLength + 1);
  files.Put(file, record_number, record);
  files.Close(file);
}

void LogAnswer(Platform& platform, std::string_view pupil_number_text, int game,
               std::string_view sign_code, bool right) {
  AppendAnswer(platform, pupil_number_text, game, {std::string(sign_code)}, right);
}

void LogAnswer(Platform& platform, std::string_view pupil_number_text, int game,
               std::string_view upper_code, std::string_view lower_code, bool right) {
  AppendAnswer(platform, pupil_number_text, game,
               {std::string(upper_code), std::string(lower_code)}, right);
}

}  // namespace parade
