#include "main/register_changes.h"

#include <string>
#include <utility>
#include <vector>

#include "main/change_record.h"
#include "main/register_blocked.h"
#include "shared/directories.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/pupilfiles/register_lock.h"

namespace parade {

namespace {
// The change record, and the name it is written under until it is whole on disk.
const std::string kChangeFile = std::string(kBaseDirectory) + "naamwijz.dat";
const std::string kUnfinishedChangeFile = std::string(kBaseDirectory) + "naamwijz.tmp";
const std::string kBlankNameRecord = EncodeNameRecord({});

std::string ResultFile(int pupil) {
  return ResultFilePath(std::to_string(pupil));
}

// A pupil's files beside its result file, which a pupil may be without: each goes before the
// result file and moves before it.
std::vector<std::string> CompanionFiles(int pupil) {
  const std::string number = std::to_string(pupil);
  return {AnswerLogPath(number), UnkeptAnswersPath(number)};
}

bool Exists(Platform& platform, const std::string& file) {
  return OnFile(platform, file, [&] { return platform.files().Exists(file); });
}

FileContent Content(Platform& platform, const std::string& file) {
  return OnFile(platform, file, [&] { return ContentOf(platform.files(), file); });
}

void Delete(Platform& platform, const std::string& file) {
  OnFile(platform, file, [&] { platform.files().Kill(file); });
}

// Opening creates the file; an existing one keeps its contents.
void CreateResultFile(Platform& platform, int pupil) {
  RecordFiles& files = platform.files();
  OnFile(platform, ResultFile(pupil),
         [&] { files.Close(files.Open(ResultFile(pupil), kResultRecordLength)); });
}

void DeleteIfThere(Platform& platform, const std::string& file) {
  if (Exists(platform, file)) Delete(platform, file);
}

// The companions go before the result file, so that a stop in between is taken up again from
// the result file.
void DeletePupilFiles(Platform& platform, int pupil) {
  for (const std::string& file : CompanionFiles(pupil)) DeleteIfThere(platform, file);
  CreateResultFile(platform, pupil);
  Delete(platform, ResultFile(pupil));
}

// Writes the name records from record `first` on, then blank records up to `last_blank`.
void WriteNameRecords(Platform& platform, int first, std::string_view names, int last_blank) {
  RecordFiles& files = platform.files();
  OnFile(platform, NameFilePath(), [&] {
    const int file = files.Open(NameFilePath(), kNameRecordLength);
    int k = first;
    for (std::size_t at = 0; at < names.size(); at += kNameRecordLength, ++k) {
      files.Put(file, k, names.substr(at, kNameRecordLength));
    }
    for (; k <= last_blank; ++k) files.Put(file, k, kBlankNameRecord);
    files.Close(file);
  });
}

// One step of deleting a pupil: a file deleted, or moved to the number before.
struct Step {
  std::string from;
  std::string to;        // empty: `from` is deleted
  FileContent content;   // what `from` held when the change began
  bool required = true;  // a result file; a companion that has gone is no loss
};

// Pupil p's files go, then each later pupil's files move up one number, a file at a time.
std::vector<Step> DeleteOneSteps(const Change& change) {
  std::vector<Step> steps;
  for (int i = change.p; i <= change.c; ++i) {
    const Change::PupilContents& had = change.pupils[static_cast<std::size_t>(i - change.p)];
    const std::vector<std::string> companions = CompanionFiles(i);
    const std::vector<std::string> before = CompanionFiles(i - 1);
    const FileContent companion_contents[] = {had.log, had.gaps};
    for (std::size_t k = 0; k < companions.size(); ++k) {
      if (!companion_contents[k].present) continue;
      steps.push_back(
          {companions[k], i == change.p ? "" : before[k], companion_contents[k], false});
    }
    steps.push_back({ResultFile(i), i == change.p ? "" : ResultFile(i - 1), had.results, true});
  }
  return steps;
}

void Refuse(Platform& platform, const std::string& file, const char* why) {
  Blocked(platform, file, failure::kFileAlreadyExists, why);
}

// Takes a step, or the rest of it: a stop may have left it done, half done or not begun, and a
// rename that a file system does as a copy and a delete may have left both names, the new one
// whole or with part of the file. What each name holds tells which; a file whose contents the
// record does not account for is never deleted or moved, but blocks the change.
void TakeStep(Platform& platform, const Step& step) {
  RecordFiles& files = platform.files();
  const FileContent source = Content(platform, step.from);
  if (source.present && source != step.content) {
    Refuse(platform, step.from, "is veranderd sinds de wijziging begon; zet het opzij");
  }
  if (step.to.empty()) {
    if (source.present) Delete(platform, step.from);
    return;
  }
  const FileContent target = Content(platform, step.to);
  if (target.present) {
    if (target == step.content) {
      // Moved already; a copy of it may still stand under the old name.
      if (source.present) Delete(platform, step.from);
      return;
    }
    if (!source.present ||
        !OnFile(platform, step.to, [&] { return IsShorterPartOf(files, step.to, step.from); })) {
      Refuse(platform, step.to, "hoort niet bij de wijziging; zet het opzij");
    }
    Delete(platform, step.to);  // part of a copy
  } else if (!source.present) {
    if (step.required) Blocked(platform, step.from, failure::kFileNotFound);
    return;
  }
  OnFile(platform, step.from, [&] { files.Name(step.from, step.to); });
}

void ApplyDeleteOne(Platform& platform, const Change& change) {
  const std::vector<Step> steps = DeleteOneSteps(change);
  for (std::size_t step = static_cast<std::size_t>(change.steps_done); step < steps.size();
       ++step) {
    TakeStep(platform, steps[step]);
    OnFile(platform, kChangeFile, [&] {
      platform.files().AppendLine(kChangeFile, StepDoneLine(static_cast<int>(step) + 1));
    });
  }
  WriteNameRecords(platform, change.p, change.names, kMaxPupils);
}

// A record of the older form keeps no contents and no steps: its result files show how far it
// got, as each rename of i + 1 to i moves the gap at p up one. Without a gap nothing has moved,
// unless a rename was left half done, which leaves a file with the first bytes of the next.
void ApplyOldDeleteOne(Platform& platform, const Change& change) {
  RecordFiles& files = platform.files();
  int gap = change.p;
  while (gap <= change.c && Exists(platform, ResultFile(gap))) ++gap;
  if (gap > change.c) {
    for (int i = change.p; i < change.c; ++i) {
      const std::string file = ResultFile(i);
      const bool copied = OnFile(platform, file, [&] {
        return ContentOf(files, file) == ContentOf(files, ResultFile(i + 1)) ||
               IsShorterPartOf(files, file, ResultFile(i + 1));
      });
      if (copied) {
        Refuse(platform, kChangeFile,
               "van een oudere versie, half gedaan; kijk data/ na en haal het weg");
      }
    }
    DeletePupilFiles(platform, change.p);
    gap = change.p;
  }
  for (int i = gap; i < change.c; ++i) {
    const std::vector<std::string> from = CompanionFiles(i + 1);
    const std::vector<std::string> to = CompanionFiles(i);
    for (std::size_t k = 0; k < from.size(); ++k) {
      if (Exists(platform, from[k])) OnFile(platform, from[k], [&] { files.Name(from[k], to[k]); });
    }
    OnFile(platform, ResultFile(i + 1), [&] { files.Name(ResultFile(i + 1), ResultFile(i)); });
  }
  WriteNameRecords(platform, change.p, change.names, kMaxPupils);
}

// Every step can be taken again after a stop on the way.
void Apply(Platform& platform, const Change& change) {
  switch (change.kind) {
    case Change::Kind::kAdd:
      // The result file before the name, so that no listed pupil is ever without one.
      CreateResultFile(platform, change.p);
      WriteNameRecords(platform, change.p, change.names, 0);
      break;
    case Change::Kind::kDeleteOne:
      if (change.of_old_form) {
        ApplyOldDeleteOne(platform, change);
      } else {
        ApplyDeleteOne(platform, change);
      }
      break;
    case Change::Kind::kDeleteAll:
      WriteNameRecords(platform, 1, {}, kMaxPupils);
      for (int k = 1; k <= kMaxPupils; ++k) DeletePupilFiles(platform, k);
      break;
  }
}

// Whether the names and the result files agree while the change stands still: an addition
// writes the name after the file and deleting all blanks the names first, but a deletion of
// one agrees only while no result file has changed.
bool StillAgrees(Platform& platform, const Change& change) {
  if (change.kind != Change::Kind::kDeleteOne) return true;
  if (change.of_old_form || change.steps_done > 0) return false;
  try {
    for (int i = change.p; i <= change.c; ++i) {
      const FileContent had = change.pupils[static_cast<std::size_t>(i - change.p)].results;
      if (ContentOf(platform.files(), ResultFile(i)) != had) return false;
    }
  } catch (const PlatformFailure&) {
    return false;
  }
  return true;
}

std::string ReadWholeFile(Platform& platform, const std::string& dos_path) {
  RecordFiles& files = platform.files();
  return OnFile(platform, dos_path, [&] {
    int file = files.Open(dos_path, kNameRecordLength);
    const long length = files.Lof(file);
    files.Close(file);
    if (length == 0) return std::string();
    file = files.Open(dos_path, static_cast<int>(length));
    std::string bytes = files.Get(file, 1);
    files.Close(file);
    return bytes;
  });
}

Change NewChange(Change::Kind kind, int p, int c, std::string names = {}) {
  Change change;
  change.kind = kind;
  change.p = p;
  change.c = c;
  change.names = std::move(names);
  return change;
}

void Carry(Platform& platform, const Change& change) {
  RecordFiles& files = platform.files();
  const std::string bytes = EncodeChange(change);
  DeleteIfThere(platform, kUnfinishedChangeFile);
  OnFile(platform, kUnfinishedChangeFile, [&] {
    const int file = files.Open(kUnfinishedChangeFile, static_cast<int>(bytes.size()));
    files.Put(file, 1, bytes);
    files.Close(file);  // flushed to disk
    files.Name(kUnfinishedChangeFile, kChangeFile);
  });
  Apply(platform, change);
  Delete(platform, kChangeFile);
}
}  // namespace

void AddPupil(Platform& platform, int pupil, std::string_view name) {
  const RegisterLock lock(platform, LockKind::kExclusive);
  Carry(platform, NewChange(Change::Kind::kAdd, pupil, pupil, EncodeNameRecord(name)));
}

void DeletePupil(Platform& platform, int p, int c) {
  const RegisterLock lock(platform, LockKind::kExclusive);
  // Before anything changes: p's own file is made when missing, as deleting it always did,
  // and a later pupil without a file stops the deletion here.
  CreateResultFile(platform, p);
  RecordFiles& files = platform.files();
  for (int i = p + 1; i <= c; ++i) {
    if (!files.Exists(ResultFile(i))) Fail(failure::kFileNotFound);
  }
  Change change = NewChange(Change::Kind::kDeleteOne, p, c);
  const int file = files.Open(NameFilePath(), kNameRecordLength);
  for (int i = p + 1; i <= c; ++i) change.names += files.Get(file, i);
  files.Close(file);
  for (int i = p; i <= c; ++i) {
    const std::vector<std::string> companions = CompanionFiles(i);
    change.pupils.push_back({Content(platform, ResultFile(i)), Content(platform, companions[0]),
                             Content(platform, companions[1])});
  }
  Carry(platform, change);
}

void DeleteAllPupils(Platform& platform) {
  const RegisterLock lock(platform, LockKind::kExclusive);
  Carry(platform, NewChange(Change::Kind::kDeleteAll, 0, 0));
}

void FinishRegisterChange(Platform& platform) {
  // While another session makes a change it holds the lock: a record found under the lock is
  // one whose maker stopped on the way.
  const RegisterLock lock(platform, LockKind::kExclusive);
  // A record that never got its name was never acted on. Its rename, done as a copy, may
  // have left part or all of it under the name: that copy goes first.
  if (Exists(platform, kUnfinishedChangeFile)) {
    DeleteIfThere(platform, kChangeFile);
    Delete(platform, kUnfinishedChangeFile);
  }
  if (!Exists(platform, kChangeFile)) return;
  bool damaged = false;
  const std::optional<Change> change = DecodeChange(ReadWholeFile(platform, kChangeFile), damaged);
  if (damaged) {
    Refuse(platform, kChangeFile, "is beschadigd; kijk naam.dat en data/ na en haal het weg");
  }
  if (change) {
    try {
      Apply(platform, *change);
    } catch (RegisterBlocked& blocked) {
      blocked.register_readable = StillAgrees(platform, *change);
      throw;
    }
  }
  Delete(platform, kChangeFile);
}

}  // namespace parade
