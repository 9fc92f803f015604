#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shared/classlog/class_files.h"
#include "shared/classlog/events.h"
#include "shared/classlog/replay.h"

namespace parade::classlog {

// How far a file was taken in: its first `size` bytes, and a hash of them to see that they
// are still the same bytes.
struct SeenFile {
  std::uint64_t size = 0;
  std::uint64_t hash = 0;
  bool operator==(const SeenFile&) const = default;
};

// A pupil of the register as the device last saw it, by number (1 is the first).
struct SeenPupil {
  std::string id;  // empty for a pupil whose name no other device may take
  std::string name;
  SeenFile results;
  SeenFile log;
  bool operator==(const SeenPupil&) const = default;
};
using Seen = std::vector<SeenPupil>;

// What the programs changed since the device last looked, as events.
struct Observation {
  std::vector<Event> events;
  Seen seen;         // the register as it is now
  int unshared = 0;  // names, records and lines that are not valid and so are not sent
};

// Makes the ids of new events and pupils; `at` is the device's local time for them.
struct Maker {
  std::function<std::string()> new_id;
  std::string at;
};

// The changes from `before` to the files `now`. The programs only add a name at the end,
// delete one (the later ones moving up) or all, and append to result files and logs, so the
// register now is some of the pupils of before, in their order, then new ones. Lines of a log
// with no new result yet join the pupil's tail until the result comes.
Observation Observe(const Seen& before, const ClassFiles& now, Tails& tails, const Maker& maker);

// The first look of a device that joins a class: a pupil of its register with the name of a
// pupil of the class is that pupil, and a result or line the class has already is not sent
// again; the rest is new to the class.
Observation Join(const ClassView& class_view, const ClassFiles& now, Tails& tails,
                 const Maker& maker);

// The register of the files as the device sees them once the mapping wrote them.
Seen SeenOf(const ClassView& view, const ClassFiles& files);

}  // namespace parade::classlog
