/*
 * Checks that the target name is free and then renames between two open folders.
 */
#include "shared/host/rename_unless_taken.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

namespace parade {

int RenameUnlessTaken(int from_folder, const char* from_name, int to_folder, const char* to_name) {
  struct stat status {};
  // A symbolic link counts as taken, even a dangling one.
  if (fstatat(to_folder, to_name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
    errno = EEXIST;
    return -1;
  }
  return renameat(from_folder, from_name, to_folder, to_name);
}

}  // namespace parade
