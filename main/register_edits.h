#pragma once

#include <string_view>

#include "shared/machine/platform.h"

namespace parade {

// The register's changes as the teacher menu asks for them. Another session may have changed
// the register since this one listed it, so each is made under the register's lock on the
// register as it is then, never on the list on the screen.

enum class Addition { kAdded, kFull, kTaken };
// Adds the name after the last pupil; refused when the register is full or has the name.
Addition AddName(Platform& platform, std::string_view name);
// Deletes the pupil of that name (as KnownName reads it) wherever it stands now; false when it
// is gone already.
bool DeleteName(Platform& platform, std::string_view name);

}  // namespace parade
