/*
 * Adds and deletes pupils by name for the teacher menu. Each function holds the exclusive register
 * lock from before its reading until it returns, so the count or position it finds still holds
 * when AddPupil or DeletePupil changes the files.
 */
#include "main/register_edits.h"

#include <algorithm>
#include <string>
#include <vector>

#include "main/register_changes.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/pupilfiles/register_lock.h"
#include "shared/trace/trace.h"

namespace parade {

Addition AddName(Platform& platform, std::string_view name) {
  const RegisterLock lock(platform, LockKind::kExclusive);
  const std::vector<std::string> names = ReadRegister(platform);
  if (names.size() >= static_cast<std::size_t>(kMaxPupils)) return Addition::kFull;
  if (std::find(names.begin(), names.end(), name) != names.end()) return Addition::kTaken;
  EnterLocation(platform, 33);
  // Pupils are numbered from 1 without gaps: after 5 names the new one is 6.
  AddPupil(platform, static_cast<int>(names.size()) + 1, name);
  return Addition::kAdded;
}

bool DeleteName(Platform& platform, std::string_view name) {
  const RegisterLock lock(platform, LockKind::kExclusive);
  KnownPupil pupil{std::string(name), {}};
  const int p = FindPupil(platform, pupil);
  if (p == 0) return false;
  DeletePupil(platform, p, static_cast<int>(ReadRegister(platform).size()));
  return true;
}

}  // namespace parade
