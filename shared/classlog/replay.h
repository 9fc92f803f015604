#pragma once

#include <map>
#include <string>
#include <vector>

#include "shared/classlog/class_files.h"
#include "shared/classlog/events.h"

namespace parade::classlog {

struct Pupil {
  std::string id;
  std::string name;
  bool deleted = false;
  std::vector<const Event*> results;  // in the order written
};

// The class as the ordered events make it.
struct ClassView {
  std::vector<Pupil> pupils;  // every pupil ever added, in the order added
  // The register: numbers 1..34 by pupil index, in order. Pupils beyond 34 wait for a place,
  // in the order they were added, and come in at the end as places free up.
  std::vector<std::size_t> register_pupils;
  std::vector<std::size_t> waiting_pupils;
  // naam.dat as the programs would have written it through the same changes.
  std::optional<std::string> names_file;
  // Results for a pupil who was deleted before they came: they go with the pupil.
  std::vector<const Event*> gone_results;

  const Pupil* Find(const std::string& id) const;
};

// Plays the confirmed events and then the device's own waiting ones. Events are taken as they
// are: they were checked when they came (an event for an unknown pupil changes nothing).
// The view points into the events given.
ClassView Replay(const std::vector<Event>& confirmed, const std::vector<Event>& waiting);

// The answer-log lines the device has seen written for a pupil but that belong to no result
// yet (a game being played), by pupil id: they stay at the end of the pupil's log.
using Tails = std::map<std::string, std::vector<std::string>>;

// The class's files of the view, as the programs would have made them.
ClassFiles FilesOf(const ClassView& view, const Tails& tails);

}  // namespace parade::classlog
