#pragma once

#include <string_view>

#include "shared/machine/platform.h"

namespace parade {

// The changes of the register: the name file, the result files and the answer logs change
// together, wholly or not at all. Each change is first written whole as a change record in the base
// directory and flushed to disk; then the files change; then the record goes. A change stopped on
// the way (a failure, the program killed, the window closed, a power cut) is finished by the next
// start of the main program, from the record: every step can be done again. Each change holds
// the register's lock from its first file operation to its last.

// Adds the name as pupil `pupil` (the pupil count + 1); its result file is made first, and an
// existing one keeps its contents.
void AddPupil(Platform& platform, int pupil, std::string_view name);
// Deletes pupil p of c: its result file and log go, the later pupils and their files move up
// one number, and records c..34 become blank. A later pupil without a result file is a failure
// (file not found) before anything changes.
void DeletePupil(Platform& platform, int p, int c);
// Blanks name records 1..34 and deletes result files and logs 1..34.
void DeleteAllPupils(Platform& platform);

// Finishes a change that was stopped on the way; nothing when there is none. A change that
// cannot be finished throws RegisterBlocked (register_blocked.h), which says whether the
// register can still be read as it stands.
void FinishRegisterChange(Platform& platform);

}  // namespace parade
