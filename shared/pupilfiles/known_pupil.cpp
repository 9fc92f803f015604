/*
 * Turns a known pupil into bytes and back, and decides whether a register entry is still that
 * pupil.
 */
#include "shared/pupilfiles/known_pupil.h"

#include "shared/pupilfiles/text_records.h"

namespace parade {

std::string KnownName(std::string_view record) {
  return TypedName(ListedName(record));
}

bool IsKnownPupil(const KnownPupil& known, std::string_view name, std::string_view results) {
  // Results recorded as empty are the beginning of anything, so a pupil who had not yet played
  // matches by name alone.
  return !known.name.empty() && name == known.name && results.starts_with(known.results);
}

std::string EncodeKnownPupil(const KnownPupil& known) {
  return EncodeNameRecord(known.name) + known.results.substr(0, kMostKnownResults);
}

KnownPupil DecodeKnownPupil(std::string_view bytes) {
  if (bytes.size() < static_cast<std::size_t>(kNameRecordLength)) return {};
  const std::string_view record = bytes.substr(0, kNameRecordLength);
  if (IsEmptyNameRecord(record)) return {};
  return {KnownName(record), std::string(bytes.substr(kNameRecordLength, kMostKnownResults))};
}

}  // namespace parade
