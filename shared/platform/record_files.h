#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace parade {

// Files of fixed-length records, numbered from 1, as BASIC's random files: opening creates the
// file, a record past the end reads as zero bytes, writing record n extends the file. Each
// record is written with one pwrite and the file is flushed to disk on close.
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

 private:
  struct OpenFile {
    int descriptor = -1;
    int record_length = 0;
  };
  OpenFile& Lookup(int file);

  std::filesystem::path root_;
  std::vector<OpenFile> files_;
};

}  // namespace parade
