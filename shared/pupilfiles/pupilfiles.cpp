#include "shared/pupilfiles/pupilfiles.h"

#include <cmath>
#include <utility>
#include <vector>

#include "shared/directories.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {
void AppendAnswer(Platform& platform, std::string_view pupil_number_text, int game,
                  std::vector<std::string> codes, bool right) {
  if (!IsPupilNumberText(pupil_number_text)) return;
  const LoggedAnswer answer{LogDate(platform.DateText()), platform.TimeText(), game,
                            std::move(codes), right};
  platform.files().AppendLine(AnswerLogPath(pupil_number_text), EncodeAnswerLine(answer));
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
