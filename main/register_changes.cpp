#include "main/register_changes.h"

#include <string>

#include "shared/directories.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/pupilfiles/register_lock.h"

namespace parade {

namespace {
// The change record, and the name it is written under until it is whole on disk.
const std::string kChangeFile = std::string(kBaseDirectory) + "naamwijz.dat";
const std::string kUnfinishedChangeFile = std::string(kBaseDirectory) + "naamwijz.tmp";
const std::string kBlankNameRecord = EncodeNameRecord({});

// Change record: the kind, the pupil p and the count c as two digits each, then name
// records: the new name (adding), or names p + 1 .. c (deleting one).
constexpr char kAdd = 'T';
constexpr char kDeleteOne = 'V';
constexpr char kDeleteAll = 'A';
constexpr std::size_t kHeaderLength = 5;

struct Change {
  char kind = kDeleteAll;
  int p = 0;
  int c = 0;
  std::string names;  // name records, kNameRecordLength bytes each
};

std::string TwoDigitText(int number) {
  return std::string(1, static_cast<char>('0' + number / 10)) +
         static_cast<char>('0' + number % 10);
}

std::string Encode(const Change& change) {
  return change.kind + TwoDigitText(change.p) + TwoDigitText(change.c) + change.names;
}

bool IsDigit(char character) {
  return character >= '0' && character <= '9';
}

// A record this program did not write whole is no change at all.
bool Decode(const std::string& bytes, Change& change) {
  if (bytes.size() < kHeaderLength) return false;
  for (std::size_t i = 1; i < kHeaderLength; ++i) {
    if (!IsDigit(bytes[i])) return false;
  }
  change.kind = bytes[0];
  change.p = (bytes[1] - '0') * 10 + (bytes[2] - '0');
  change.c = (bytes[3] - '0') * 10 + (bytes[4] - '0');
  change.names = bytes.substr(kHeaderLength);
  const bool pupils_fit = change.p >= 1 && change.p <= change.c && change.c <= kMaxPupils;
  const auto names_are = [&](int records) {
    return change.names.size() == static_cast<std::size_t>(records) * kNameRecordLength;
  };
  switch (change.kind) {
    case kAdd:
      return pupils_fit && change.p == change.c && names_are(1);
    case kDeleteOne:
      return pupils_fit && names_are(change.c - change.p);
    case kDeleteAll:
      return change.p == 0 && change.c == 0 && names_are(0);
    default:
      return false;
  }
}

std::string ResultFile(int pupil) {
  return ResultFilePath(std::to_string(pupil));
}

// Opening creates the file; an existing one keeps its contents.
void CreateResultFile(Platform& platform, int pupil) {
  RecordFiles& files = platform.files();
  files.Close(files.Open(ResultFile(pupil), kResultRecordLength));
}

std::string AnswerLog(int pupil) {
  return AnswerLogPath(std::to_string(pupil));
}

// The answer log goes before its result file, so that a stop in between is taken up again
// from the result file; a pupil may have no log.
void DeleteResultFile(Platform& platform, int pupil) {
  RecordFiles& files = platform.files();
  if (files.Exists(AnswerLog(pupil))) files.Kill(AnswerLog(pupil));
  CreateResultFile(platform, pupil);
  files.Kill(ResultFile(pupil));
}

// Pupil `pupil` + 1 takes number `pupil`: its log first, then its result file, whose move
// marks the step done. Taken again after a stop in between, the log has moved already.
void MovePupilFiles(Platform& platform, int pupil) {
  RecordFiles& files = platform.files();
  if (files.Exists(AnswerLog(pupil + 1))) files.Name(AnswerLog(pupil + 1), AnswerLog(pupil));
  files.Name(ResultFile(pupil + 1), ResultFile(pupil));
}

// Writes the name records from record `first` on, then blank records up to `last_blank`.
void WriteNameRecords(Platform& platform, int first, std::string_view names, int last_blank) {
  RecordFiles& files = platform.files();
  const int file = files.Open(NameFilePath(), kNameRecordLength);
  int k = first;
  for (std::size_t at = 0; at < names.size(); at += kNameRecordLength, ++k) {
    files.Put(file, k, names.substr(at, kNameRecordLength));
  }
  for (; k <= last_blank; ++k) files.Put(file, k, kBlankNameRecord);
  files.Close(file);
}

// Every step can be taken again after a stop on the way: the name records are written whole
// from the record, and the result files of a deletion show how far they got (below). Each
// answer log goes with its result file.
void Apply(Platform& platform, const Change& change) {
  RecordFiles& files = platform.files();
  switch (change.kind) {
    case kAdd:
      // The result file before the name, so that no listed pupil is ever without one.
      CreateResultFile(platform, change.p);
      WriteNameRecords(platform, change.p, change.names, 0);
      break;
    case kDeleteOne: {
      // Before the change files p..c are all there. Deleting p leaves a gap at p, and each
      // rename of i + 1 to i moves the gap up one: the gap tells where to go on.
      int gap = change.p;
      while (gap <= change.c && files.Exists(ResultFile(gap))) ++gap;
      if (gap > change.c) {
        DeleteResultFile(platform, change.p);
        gap = change.p;
      }
      for (int i = gap; i <= change.c - 1; ++i) MovePupilFiles(platform, i);
      WriteNameRecords(platform, change.p, change.names, kMaxPupils);
      break;
    }
    default:
      WriteNameRecords(platform, 1, {}, kMaxPupils);
      for (int k = 1; k <= kMaxPupils; ++k) DeleteResultFile(platform, k);
      break;
  }
}

std::string ReadWholeFile(Platform& platform, const std::string& dos_path) {
  RecordFiles& files = platform.files();
  int file = files.Open(dos_path, kNameRecordLength);
  const long length = files.Lof(file);
  files.Close(file);
  if (length == 0) return {};
  file = files.Open(dos_path, static_cast<int>(length));
  std::string bytes = files.Get(file, 1);
  files.Close(file);
  return bytes;
}

void Carry(Platform& platform, const Change& change) {
  RecordFiles& files = platform.files();
  const std::string bytes = Encode(change);
  if (files.Exists(kUnfinishedChangeFile)) files.Kill(kUnfinishedChangeFile);
  const int file = files.Open(kUnfinishedChangeFile, static_cast<int>(bytes.size()));
  files.Put(file, 1, bytes);
  files.Close(file);  // flushed to disk
  files.Name(kUnfinishedChangeFile, kChangeFile);
  Apply(platform, change);
  files.Kill(kChangeFile);
}
}  // namespace

void AddPupil(Platform& platform, int pupil, std::string_view name) {
  const RegisterLock lock(platform, LockKind::kExclusive);
  Carry(platform, Change{kAdd, pupil, pupil, EncodeNameRecord(name)});
}

void DeletePupil(Platform& platform, int p, int c) {
  const RegisterLock lock(platform, LockKind::kExclusive);
  // Before anything changes: p's own file is made when missing, as deleting it always did,
  // and a later pupil without a file stops the deletion here.
  CreateResultFile(platform, p);
  for (int i = p + 1; i <= c; ++i) {
    if (!platform.files().Exists(ResultFile(i))) Fail(failure::kFileNotFound);
  }
  RecordFiles& files = platform.files();
  const int file = files.Open(NameFilePath(), kNameRecordLength);
  std::string later_names;
  for (int i = p + 1; i <= c; ++i) later_names += files.Get(file, i);
  files.Close(file);
  Carry(platform, Change{kDeleteOne, p, c, later_names});
}

void DeleteAllPupils(Platform& platform) {
  const RegisterLock lock(platform, LockKind::kExclusive);
  Carry(platform, Change{kDeleteAll, 0, 0, {}});
}

void FinishRegisterChange(Platform& platform) {
  // While another session makes a change it holds the lock: a record found under the lock is
  // one whose maker stopped on the way.
  const RegisterLock lock(platform, LockKind::kExclusive);
  RecordFiles& files = platform.files();
  // A record that never got its name was never acted on.
  if (files.Exists(kUnfinishedChangeFile)) files.Kill(kUnfinishedChangeFile);
  if (!files.Exists(kChangeFile)) return;
  Change change;
  if (Decode(ReadWholeFile(platform, kChangeFile), change)) Apply(platform, change);
  files.Kill(kChangeFile);
}

}  // namespace parade
