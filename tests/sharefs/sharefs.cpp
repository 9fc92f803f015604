// A file system like a network share that renames by copying and deleting, and that can drop
// the connection at any step. It passes every operation on to a backing folder, except rename:
// the target is made, the source copied into it a few bytes at a time, the target flushed, and
// then the source deleted, each a step of its own. Every change to the backing folder is a step
// (making a file or folder, a write, a cut, a delete, each step of a rename), counted from 1;
// with a drop at step N that step is not done and from then on every operation fails with an
// I/O error, as on a share whose server has gone.
//
//   parade-test-sharefs BACKING MOUNTPOINT DROP_AT   (0: never)
//
// It stays in the foreground, serving one request at a time, until the mount is removed.
#define FUSE_USE_VERSION 31
#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Small, so that a rename of a record file can stop with part of it copied.
constexpr std::size_t kCopyChunk = 7;

int backing = -1;
long drop_at = 0;
long steps = 0;
bool dropped = false;

// The path inside the backing folder of a path in the mount.
const char* Inner(const char* path) {
  return path[1] == '\0' ? "." : path + 1;
}

// Counts one change; false (and the share gone) when it is the one to drop at.
bool Step() {
  if (dropped) return false;
  if (drop_at > 0 && ++steps == drop_at) dropped = true;
  return !dropped;
}

int Errno(int result) {
  return result < 0 ? -errno : result;
}

int GetAttr(const char* path, struct stat* status, fuse_file_info*) {
  if (dropped) return -EIO;
  return Errno(fstatat(backing, Inner(path), status, AT_SYMLINK_NOFOLLOW));
}

int ReadDir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*,
            fuse_readdir_flags) {
  if (dropped) return -EIO;
  const int folder = openat(backing, Inner(path), O_RDONLY | O_DIRECTORY);
  if (folder < 0) return -errno;
  DIR* listing = fdopendir(folder);
  if (listing == nullptr) {
    close(folder);
    return -EIO;
  }
  while (const dirent* entry = readdir(listing)) {
    fill(buffer, entry->d_name, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
  }
  closedir(listing);
  return 0;
}

int Open(const char* path, fuse_file_info* info) {
  if (dropped) return -EIO;
  if ((info->flags & O_TRUNC) != 0 && !Step()) return -EIO;
  const int descriptor = openat(backing, Inner(path), info->flags & ~O_NONBLOCK);
  if (descriptor < 0) return -errno;
  info->fh = static_cast<std::uint64_t>(descriptor);
  info->direct_io = 1;
  return 0;
}

int Create(const char* path, mode_t mode, fuse_file_info* info) {
  if (!Step()) return -EIO;
  const int descriptor = openat(backing, Inner(path), info->flags | O_CREAT, mode);
  if (descriptor < 0) return -errno;
  info->fh = static_cast<std::uint64_t>(descriptor);
  info->direct_io = 1;
  return 0;
}

int Read(const char*, char* buffer, std::size_t size, off_t offset, fuse_file_info* info) {
  if (dropped) return -EIO;
  return Errno(static_cast<int>(pread(static_cast<int>(info->fh), buffer, size, offset)));
}

int Write(const char*, const char* buffer, std::size_t size, off_t offset, fuse_file_info* info) {
  if (!Step()) return -EIO;
  return Errno(static_cast<int>(pwrite(static_cast<int>(info->fh), buffer, size, offset)));
}

int Truncate(const char* path, off_t length, fuse_file_info* info) {
  if (!Step()) return -EIO;
  if (info != nullptr) return Errno(ftruncate(static_cast<int>(info->fh), length));
  const int descriptor = openat(backing, Inner(path), O_WRONLY);
  if (descriptor < 0) return -errno;
  const int result = Errno(ftruncate(descriptor, length));
  close(descriptor);
  return result;
}

int Flush(const char*, fuse_file_info*) {
  return dropped ? -EIO : 0;
}

int Release(const char*, fuse_file_info* info) {
  close(static_cast<int>(info->fh));
  return 0;
}

int Fsync(const char*, int, fuse_file_info* info) {
  if (dropped) return -EIO;
  return Errno(fsync(static_cast<int>(info->fh)));
}

int FsyncDir(const char* path, int, fuse_file_info*) {
  if (dropped) return -EIO;
  const int folder = openat(backing, Inner(path), O_RDONLY | O_DIRECTORY);
  if (folder < 0) return -errno;
  const int result = Errno(fsync(folder));
  close(folder);
  return result;
}

int Unlink(const char* path) {
  if (!Step()) return -EIO;
  return Errno(unlinkat(backing, Inner(path), 0));
}

int MakeDir(const char* path, mode_t mode) {
  if (!Step()) return -EIO;
  return Errno(mkdirat(backing, Inner(path), mode));
}

int RemoveDir(const char* path) {
  if (!Step()) return -EIO;
  return Errno(unlinkat(backing, Inner(path), AT_REMOVEDIR));
}

// Copies the source into a new target and deletes the source, a step at a time.
int CopyRename(const char* from, const char* to) {
  const int source = openat(backing, from, O_RDONLY);
  if (source < 0) return -errno;
  if (!Step()) {
    close(source);
    return -EIO;
  }
  const int target = openat(backing, to, O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (target < 0) {
    const int error = errno;
    close(source);
    return -error;
  }
  char chunk[kCopyChunk];
  off_t at = 0;
  int result = 0;
  for (;;) {
    const ssize_t count = pread(source, chunk, sizeof chunk, at);
    if (count <= 0) {
      if (count < 0) result = -errno;
      break;
    }
    if (!Step() || pwrite(target, chunk, static_cast<std::size_t>(count), at) != count) {
      result = -EIO;
      break;
    }
    at += count;
  }
  if (result == 0 && (!Step() || fsync(target) != 0)) result = -EIO;
  close(target);
  close(source);
  if (result == 0 && !Step()) result = -EIO;
  if (result == 0) result = Errno(unlinkat(backing, from, 0));
  return result;
}

int Rename(const char* from, const char* to, unsigned int flags) {
  if (dropped) return -EIO;
  if ((flags & ~RENAME_NOREPLACE) != 0) return -EINVAL;
  struct stat status {};
  if (fstatat(backing, Inner(from), &status, AT_SYMLINK_NOFOLLOW) != 0) return -errno;
  if (!S_ISREG(status.st_mode)) return -EXDEV;
  if (fstatat(backing, Inner(to), &status, AT_SYMLINK_NOFOLLOW) == 0) {
    if ((flags & RENAME_NOREPLACE) != 0) return -EEXIST;
    if (!Step()) return -EIO;
    if (unlinkat(backing, Inner(to), 0) != 0) return -errno;
  }
  return CopyRename(Inner(from), Inner(to));
}

void* Init(fuse_conn_info*, fuse_config* config) {
  // Nothing kept in the kernel: every look is the share's answer.
  config->entry_timeout = 0;
  config->attr_timeout = 0;
  config->negative_timeout = 0;
  config->direct_io = 1;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s BACKING MOUNTPOINT DROP_AT\n", argv[0]);
    return 2;
  }
  backing = open(argv[1], O_RDONLY | O_DIRECTORY);
  if (backing < 0) {
    std::perror(argv[1]);
    return 2;
  }
  drop_at = std::strtol(argv[3], nullptr, 10);
  fuse_operations operations{};
  operations.getattr = GetAttr;
  operations.readdir = ReadDir;
  operations.open = Open;
  operations.create = Create;
  operations.read = Read;
  operations.write = Write;
  operations.truncate = Truncate;
  operations.flush = Flush;
  operations.release = Release;
  operations.fsync = Fsync;
  operations.fsyncdir = FsyncDir;
  operations.unlink = Unlink;
  operations.mkdir = MakeDir;
  operations.rmdir = RemoveDir;
  operations.rename = Rename;
  operations.init = Init;
  char* fuse_arguments[] = {argv[0], const_cast<char*>("-f"), const_cast<char*>("-s"), argv[2],
                            nullptr};
  return fuse_main(4, fuse_arguments, &operations, nullptr);
}
