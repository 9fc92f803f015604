#pragma once

namespace parade {

// Faults of the file layer, on request, to show that the register survives them. The
// environment variable PARADE_FILE_FAULT="N:MODE" acts at the program's Nth record-file
// operation (open, read, write, length, close, delete, rename, existence; counted from 1):
//   fail  that operation fails with a device I/O error (57) and the error screen follows;
//   kill  the program is killed (SIGKILL) instead of doing it, as by a power cut;
//   end   the program ends at once by SIGTERM instead, as one ended from outside;
//   full  from that operation on the disk is full: making a file or writing past a file's
//         end fails with "disk full" (61);
//   stop  the program stops (SIGSTOP) before doing it, holding what it holds, until it gets
//         SIGCONT: another session can be run meanwhile.
// Without the variable, or with a value of another form, nothing is injected.
class FileFaults {
 public:
  FileFaults();

  // Counts one operation and acts when it is the one asked for.
  void Step();
  // Fails with "disk full" when the disk is full by now.
  void NeedSpace() const;

 private:
  enum class Mode { kNone, kFail, kKill, kEnd, kFull, kStop };
  Mode mode_ = Mode::kNone;
  long at_ = 0;
  long count_ = 0;
};

}  // namespace parade
