#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "shared/machine/file_faults.h"

namespace parade {

// Files of fixed-length records, numbered from 1, as BASIC's random files: opening creates the
// file, a record past the end reads as zero bytes, writing record n extends the file. Each
// record is written with one pwrite and the file is flushed to disk on close. Every file lies
// beneath the root and is a regular file: no link leads out of the root. A created, deleted or
// renamed name is flushed to disk with its folder before the operation returns, so what came
// before it survives a power cut. PARADE_FILE_FAULT injects faults (file_faults.h).
class RecordFiles {
 public:
  explicit RecordFiles(std::filesystem::path root);
  ~RecordFiles();
  RecordFiles(const RecordFiles&) = delete;
  RecordFiles& operator=(const RecordFiles&) = delete;

  // Returns the file number (1 and up) to use with the other operations.
  int Open(std::string_view dos_path, int record_length);
  std::string Get(int file, long record);
  // Writes the bytes padded with blanks, or cut, to the record length.
  void Put(int file, long record, std::string_view bytes);
  long Lof(int file);
  void Close(int file);
  void CloseAll();
  void Kill(std::string_view dos_path);
  void Name(std::string_view from_dos_path, std::string_view to_dos_path);
  // Makes the folder when it is not there yet; a file of that name is a failure.
  void MakeFolder(std::string_view dos_path);
  // Whether the name is there; a name of something other than a file is a failure.
  bool Exists(std::string_view dos_path);
  // Appends one line (its text without the line end) to a text file, created when missing,
  // with one write, and flushes it to disk. A last line that was cut off gets its end first,
  // so that it never swallows the new line.
  void AppendLine(std::string_view dos_path, std::string_view line);

 private:
  struct OpenFile {
    int descriptor = -1;
    int record_length = 0;
    bool written = false;  // since it was opened: only then has closing anything to flush
  };
  OpenFile& Lookup(int file);
  // Opens the regular file with the flags, creating it when missing; returns its descriptor.
  int OpenOrCreate(std::string_view dos_path, int flags);
  // The path inside the root that a DOS path stands for.
  std::filesystem::path Relative(std::string_view dos_path) const;

  std::filesystem::path root_;
  FileFaults faults_;
  std::vector<OpenFile> files_;
};

}  // namespace parade
