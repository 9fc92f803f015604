#include "shared/pupilfiles/pupilfiles.h"

#include <algorithm>
#include <cmath>

#include "shared/directories.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {
int TwoDigits(std::string_view text, std::size_t position) {
  return (text[position] - '0') * 10 + (text[position + 1] - '0');
}

char Byte(int value) {
  return static_cast<char>(static_cast<unsigned char>(value & 0xFF));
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

bool IsPupilNumberText(std::string_view text) {
  if (text.empty() || text.size() > 2 || text[0] < '1' || text[0] > '9') return false;
  if (text.size() == 2 && (text[1] < '0' || text[1] > '9')) return false;
  const int number = text.size() == 1 ? text[0] - '0' : TwoDigits(text, 0);
  return number <= kMaxPupils + 1;
}

void WriteHandOff(Platform& platform, std::string_view pupil_number_text) {
  RecordFiles& files = platform.files();
  files.Close(files.Open(HandOffFilePath(), kHandOffRecordLength));
  files.Kill(HandOffFilePath());
  const int file = files.Open(HandOffFilePath(), kHandOffRecordLength);
  files.Put(file, 1, (std::string(pupil_number_text) + "  ").substr(0, 2));
  files.Close(file);
}

std::string WithoutTrailing(std::string text, char padding) {
  while (!text.empty() && text.back() == padding) text.pop_back();
  return text;
}

std::string ReadHandOff(Platform& platform) {
  RecordFiles& files = platform.files();
  const int file = files.Open(HandOffFilePath(), kHandOffRecordLength);
  std::string text = WithoutTrailing(files.Get(file, 1));
  files.Close(file);
  if (!text.empty() && text.back() == '\0') text.resize(1);
  return text;
}

void RemoveHandOff(Platform& platform) {
  RecordFiles& files = platform.files();
  files.Close(files.Open(HandOffFilePath(), kHandOffRecordLength));
  files.Kill(HandOffFilePath());
}

bool IsEmptyNameRecord(std::string_view record) {
  return record.empty() || record[0] == ' ' || record[0] == '\0';
}

std::string ResultRecord(const GameResult& result, std::string_view date_text,
                         std::string_view end_time) {
  std::string record(kResultRecordLength, '*');
  int eh = TwoDigits(end_time, 0), em = TwoDigits(end_time, 3), es = TwoDigits(end_time, 6);
  const int sh = TwoDigits(result.start_time, 0), sm = TwoDigits(result.start_time, 3),
            ss = TwoDigits(result.start_time, 6);
  if (es < ss) {
    es += 60;
    --em;
  }
  if (em < sm) {
    em += 60;
    --eh;
  }
  if (eh < sh) eh += 24;  // the hours are not stored
  record[0] = Byte(TwoDigits(date_text, 0));
  record[1] = Byte(TwoDigits(date_text, 3));
  record[2] = Byte(TwoDigits(date_text, date_text.size() - 2));
  record[3] = Byte(em - sm);
  record[4] = Byte(es - ss);
  record[5] = Byte(result.game_number);
  // A count that passes what a byte holds is kept as 255, never wrapped to a small number.
  for (std::size_t i = 0; i < 3; ++i) record[6 + i] = Byte(std::clamp(result.counts[i], 0, 255));
  record[9] = result.finished ? 'j' : 'n';
  return record;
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

std::string AnswerLine(std::string_view date_text, std::string_view time_text, int game,
                       std::string_view sign_code, bool right) {
  // The date as year-month-day, so that lines sort as they were written.
  return std::string(date_text.substr(6, 4)) + "-" + std::string(date_text.substr(0, 2)) + "-" +
         std::string(date_text.substr(3, 2)) + " " + std::string(time_text) + " " +
         std::to_string(game) + " " + std::string(sign_code) + (right ? " goed" : " fout");
}

void LogAnswer(Platform& platform, std::string_view pupil_number_text, int game,
               std::string_view sign_code, bool right) {
  if (!IsPupilNumberText(pupil_number_text)) return;
  platform.files().AppendLine(
      AnswerLogPath(pupil_number_text),
      AnswerLine(platform.DateText(), platform.TimeText(), game, sign_code, right));
}

}  // namespace parade
