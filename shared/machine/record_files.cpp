#include "shared/machine/record_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <limits>

#include "shared/machine/dos_path.h"
#include "shared/machine/failure.h"
#include "shared/machine/file_io.h"

namespace parade {
namespace {

off_t RecordOffset(long record, int record_length) {
  if (record < 1 || record - 1 > std::numeric_limits<off_t>::max() / record_length) {
    Fail(failure::kBadRecordNumber);
  }
  return static_cast<off_t>(record - 1) * record_length;
}

// Closes, after flushing to disk when it was written to (a flush waits for the disk); returns
// the errno of the first step that failed, or 0.
int FlushAndClose(int descriptor, bool written) {
  int error = written && FlushToDisk(descriptor) != 0 ? errno : 0;
  if (close(descriptor) != 0 && error == 0) error = errno;
  return error;
}

off_t FileSize(int descriptor) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0) FailFromErrno();
  return status.st_size;
}

}  // namespace

RecordFiles::RecordFiles(std::filesystem::path root) : root_(std::move(root)) {}

RecordFiles::~RecordFiles() {
  // Nothing can be reported from here; CloseAll is the way to hear of a failed flush.
  for (OpenFile& file : files_) {
    if (file.descriptor >= 0) FlushAndClose(file.descriptor, file.written);
  }
}

std::filesystem::path RecordFiles::Relative(std::string_view dos_path) const {
  return MapDosPathInRoot(root_, dos_path);
}

int RecordFiles::OpenOrCreate(std::string_view dos_path, int flags) {
  const std::filesystem::path relative = Relative(dos_path);
  int descriptor = OpenBeneath(root_, relative, flags | O_NONBLOCK | O_NOCTTY);
  if (descriptor < 0 && errno == ENOENT) {
    faults_.NeedSpace();
    descriptor = OpenBeneath(root_, relative, flags | O_CREAT | O_NONBLOCK | O_NOCTTY, 0666);
    if (descriptor < 0 && errno == ENOENT) {
      Fail(failure::kPathNotFound);  // with O_CREAT a missing name is a missing folder
    }
    if (descriptor >= 0) {
      // The new name must be on disk before anything that relies on the file's being there.
      const Descriptor folder(OpenParentBeneath(root_, relative));
      if (FlushToDisk(folder.get()) != 0) {
        close(descriptor);
        FailFromErrno();
      }
    }
  }
  if (descriptor < 0) FailFromErrno();
  RequireRegularFile(descriptor);
  return descriptor;
}

int RecordFiles::Open(std::string_view dos_path, int record_length) {
  faults_.Step();
  if (record_length < 1) Fail(failure::kIllegalFunctionCall);
  const int descriptor = OpenOrCreate(dos_path, O_RDWR);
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
  faults_.Step();
  const OpenFile& open_file = Lookup(file);
  const off_t offset = RecordOffset(record, open_file.record_length);
  std::string bytes(static_cast<std::size_t>(open_file.record_length), '\0');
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

void RecordFiles::AppendLine(std::string_view dos_path, std::string_view line) {
  faults_.Step();
  const Descriptor file(OpenOrCreate(dos_path, O_RDWR | O_APPEND));
  const off_t size = FileSize(file.get());
  std::string whole;
  char last = '\n';
  if (size > 0 && pread(file.get(), &last, 1, size - 1) != 1) FailFromErrno();
  if (last != '\n') whole += '\n';
  whole.append(line);
  whole += '\n';
  faults_.NeedSpace();
  WriteAll(file.get(), whole);
  if (FlushToDisk(file.get()) != 0) FailFromErrno();
}

void RecordFiles::Put(int file, long record, std::string_view bytes) {
  faults_.Step();
  OpenFile& open_file = Lookup(file);
  const off_t offset = RecordOffset(record, open_file.record_length);
  std::string padded(bytes.substr(0, static_cast<std::size_t>(open_file.record_length)));
  padded.resize(static_cast<std::size_t>(open_file.record_length), ' ');
  if (offset + static_cast<off_t>(padded.size()) > FileSize(open_file.descriptor)) {
    faults_.NeedSpace();
  }
  open_file.written = true;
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
  faults_.Step();
  return static_cast<long>(FileSize(Lookup(file).descriptor));
}

void RecordFiles::Close(int file) {
  faults_.Step();
  OpenFile& open_file = Lookup(file);
  const int error = FlushAndClose(open_file.descriptor, open_file.written);
  open_file = OpenFile{};
  if (error != 0) Fail(FailureNumberFromErrno(error));
}

void RecordFiles::CloseAll() {
  faults_.Step();
  int first_error = 0;
  for (OpenFile& file : files_) {
    if (file.descriptor < 0) continue;
    const int error = FlushAndClose(file.descriptor, file.written);
    if (first_error == 0) first_error = error;
    file = OpenFile{};
  }
  if (first_error != 0) Fail(FailureNumberFromErrno(first_error));
}

void RecordFiles::Kill(std::string_view dos_path) {
  faults_.Step();
  const std::filesystem::path relative = Relative(dos_path);
  const Descriptor folder(OpenParentBeneath(root_, relative));
  const std::string name = relative.filename().string();
  // A link is a name in the root: it goes, never what it names. A folder is never a file.
  if (unlinkat(folder.get(), name.c_str(), 0) != 0) FailFromErrno();
  SyncDirectory(folder.get());
}

void RecordFiles::Name(std::string_view from_dos_path, std::string_view to_dos_path) {
  faults_.Step();
  const std::filesystem::path from = Relative(from_dos_path);
  const std::filesystem::path to = Relative(to_dos_path);
  const Descriptor from_folder(OpenParentBeneath(root_, from));
  const Descriptor to_folder(OpenParentBeneath(root_, to));
  const std::string from_string = from.filename().string();
  const std::string to_string = to.filename().string();
  const char* from_name = from_string.c_str();
  const char* to_name = to_string.c_str();
  struct stat status {};
  if (fstatat(from_folder.get(), from_name, &status, AT_SYMLINK_NOFOLLOW) != 0) FailFromErrno();
  // DOS refuses to rename onto an existing name; rename(2) would replace it.
  if (RenameWithoutReplacing(from_folder.get(), from_name, to_folder.get(), to_name) != 0) {
    // The source is there: a missing name is the target's folder.
    if (errno == ENOENT) Fail(failure::kPathNotFound);
    FailFromErrno();
  }
  SyncDirectory(to_folder.get());
  SyncDirectory(from_folder.get());
}

void RecordFiles::MakeFolder(std::string_view dos_path) {
  faults_.Step();
  const std::filesystem::path relative = Relative(dos_path);
  const Descriptor folder(OpenParentBeneath(root_, relative));
  const std::string name = relative.filename().string();
  if (mkdirat(folder.get(), name.c_str(), 0777) == 0) {
    SyncDirectory(folder.get());
    return;
  }
  if (errno != EEXIST) FailFromErrno();
  const Descriptor existing(OpenBeneath(root_, relative, O_RDONLY | O_DIRECTORY));
  if (existing.get() < 0) FailFromErrno();
}

bool RecordFiles::Exists(std::string_view dos_path) {
  faults_.Step();
  const std::filesystem::path relative = Relative(dos_path);
  const int descriptor = OpenBeneath(root_, relative, O_PATH);
  if (descriptor < 0) {
    if (errno == ENOENT) return false;
    FailFromErrno();
  }
  RequireRegularFile(descriptor);
  close(descriptor);
  return true;
}

}  // namespace parade
