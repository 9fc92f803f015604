#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace parade {

// A pupil of the register as a session knows it while other sessions may change the
// register: the name, and the result records its file held when the session last looked.
// The pupil is still the one of that name whose result file begins with those records, under
// whatever number it has now: a pupil deleted, and another added under the same name, is not,
// once the first had played.
struct KnownPupil {
  std::string name;     // as KnownName reads it; empty for a record that names nobody
  std::string results;  // the first bytes of its result file, kMostKnownResults at most
  bool operator==(const KnownPupil&) const = default;
};

inline constexpr std::size_t kMostKnownResults = 65536;

// The name of a name record as a session knows the pupil by: as the list of pupils shows it,
// without the zero bytes and blanks at its end.
std::string KnownName(std::string_view record);

// Whether the register's entry of that name with those results is the known pupil.
bool IsKnownPupil(const KnownPupil& known, std::string_view name, std::string_view results);

// The pupil as written beside the hand-off: its name record, then the results.
std::string EncodeKnownPupil(const KnownPupil& known);
// A record shorter than a name record, or whose name record is empty, names nobody.
KnownPupil DecodeKnownPupil(std::string_view bytes);

}  // namespace parade
