#include "shared/platform/record_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <limits>

#include "shared/platform/dos_path.h"
#include "shared/platform/failure.h"

namespace parade {
namespace {

off_t RecordOffset(long record, int record_length) {
  if (record < 1 || record - 1 > std::numeric_limits<off_t>::max() / record_length) {
    Fail(failure::kBadRecordNumber);
  }
  return static_cast<off_t>(record - 1) * record_length;
}

// Closes after flushing to disk; returns the errno of the first step that failed, or 0.
int FlushAndClose(int descriptor) {
  int error = fsync(descriptor) == 0 ? 0 : errno;
  if (close(descriptor) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

RecordFiles::RecordFiles(std::filesystem::path root) : root_(std::move(root)) {}

RecordFiles::~RecordFiles() {
  // Nothing can be reported from here; CloseAll is the way to hear of a failed flush.
  for (OpenFile& file : files_) {
    if (file.descriptor >= 0) FlushAndClose(file.descriptor);
  }
}

int RecordFiles::Open(std::string_view dos_path, int record_length) {
  if (record_length < 1) Fail(failure::kIllegalFunctionCall);
  const std::filesystem::path host = MapDosPath(root_, dos_path);
  const int descriptor = open(host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    // With O_CREAT a missing name can only be a missing directory.
    if (errno == ENOENT) Fail(failure::kPathNotFound);
    FailFromErrno();
  }
  std::size_t slot = 0;
  while (slot < files_.size() && files_[slot].descriptor >= 0) ++slot;
  if (slot == files_.size()) files_.emplace_back();
  files_[slot] = OpenFile{descriptor, record_length};
  return static_cast<int>(slot) + 1;
}

RecordFiles::OpenFile& RecordFiles::Lookup(int file) {
  if (file < 1 || static_cast<std::size_t>(file) > files_.size() ||
      files_[file - 1].descriptor < 0) {
    Fail(failure::kBadFileNameOrNumber);
  }
  return files_[file - 1];
}

std::string RecordFiles::Get(int file, long record) {
  const OpenFile& open_file = Lookup(file);
  const off_t offset = RecordOffset(record, open_file.record_length);
  std::string bytes(open_file.record_length, '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = pread(open_file.descriptor, bytes.data() + done, bytes.size() - done,
                                offset + static_cast<off_t>(done));
    if (count < 0) {
      if (errno == EINTR) continue;
      FailFromErrno();
    }
    if (count == 0) break;  // past the end: the rest stays zero bytes
    done += static_cast<std::size_t>(count);
  }
  return bytes;
}

void RecordFiles::Put(int file, long record, std::string_view bytes) {
  const OpenFile& open_file = Lookup(file);
  const off_t offset = RecordOffset(record, open_file.record_length);
  std::string padded(bytes.substr(0, open_file.record_length));
  padded.resize(open_file.record_length, ' ');
  std::size_t done = 0;
  // One pwrite in all but the rarest case; a short write (the disk filling up) goes on with
  // the rest so that the failure, if any, is the disk's.
  while (done < padded.size()) {
    const ssize_t count = pwrite(open_file.descriptor, padded.data() + done, padded.size() - done,
                                 offset + static_cast<off_t>(done));
    if (count < 0) {
      if (errno == EINTR) continue;
      FailFromErrno();
    }
    done += static_cast<std::size_t>(count);
  }
}

long RecordFiles::Lof(int file) {
  struct stat status {};
  if (fstat(Lookup(file).descriptor, &status) != 0) FailFromErrno();
  return static_cast<long>(status.st_size);
}

void RecordFiles::Close(int file) {
  OpenFile& open_file = Lookup(file);
  const int error = FlushAndClose(open_file.descriptor);
  open_file = OpenFile{};
  if (error != 0) Fail(FailureNumberFromErrno(error));
}

void RecordFiles::CloseAll() {
  int first_error = 0;
  for (OpenFile& file : files_) {
    if (file.descriptor < 0) continue;
    const int error = FlushAndClose(file.descriptor);
    if (first_error == 0) first_error = error;
    file = OpenFile{};
  }
  if (first_error != 0) Fail(FailureNumberFromErrno(first_error));
}

void RecordFiles::Kill(std::string_view dos_path) {
  const std::filesystem::path host = MapDosPath(root_, dos_path);
  if (unlink(host.c_str()) != 0) FailFromErrno();
}

void RecordFiles::Name(std::string_view from_dos_path, std::string_view to_dos_path) {
  const std::filesystem::path from = MapDosPath(root_, from_dos_path);
  const std::filesystem::path to = MapDosPath(root_, to_dos_path);
  struct stat status {};
  if (lstat(from.c_str(), &status) != 0) FailFromErrno();
  // DOS refuses to rename onto an existing name; rename(2) would replace it.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  if (errno != EINVAL) {
    if (errno == ENOENT)
      Fail(failure::kPathNotFound);  // the source is there: the target's folder is not
    FailFromErrno();
  }
  // A file system without RENAME_NOREPLACE.
  if (lstat(to.c_str(), &status) == 0) Fail(failure::kFileAlreadyExists);
  if (rename(from.c_str(), to.c_str()) != 0) FailFromErrno();
}

}  // namespace parade
