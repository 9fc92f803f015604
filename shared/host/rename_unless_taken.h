#pragma once

namespace parade {

// Renames after a look that the new name is free, for a file system that cannot refuse to
// replace a name by itself: 0, or -1 with errno set (EEXIST when the name is taken). A name
// made between the look and the rename is replaced.
int RenameUnlessTaken(int from_folder, const char* from_name, int to_folder, const char* to_name);

}  // namespace parade
