#pragma once

#include <optional>
#include <string>
#include <vector>

#include "main/file_content.h"

namespace parade {

// A change of the register as its record in the base directory keeps it, from before the
// first file changes until the last has: enough to finish it from any point on the way.
struct Change {
  enum class Kind : char { kAdd = 'T', kDeleteOne = 'V', kDeleteAll = 'A' };
  Kind kind = Kind::kDeleteAll;
  int p = 0;
  int c = 0;
  // Name records, 30 bytes each: the new name (adding), or names p + 1 .. c (deleting one).
  std::string names;
  // Deleting one: what each of pupils p .. c had in its files when the change began.
  struct PupilContents {
    FileContent results;
    FileContent log;
    FileContent gaps;  // the note of answers not kept
    bool operator==(const PupilContents&) const = default;
  };
  std::vector<PupilContents> pupils;
  // How many of its steps were done, as far as the record was told.
  int steps_done = 0;
  // Written by a version that kept neither the contents nor the steps.
  bool of_old_form = false;
};

// The record as it is first written; steps done are lines added after it (StepDoneLine).
std::string EncodeChange(const Change& change);
// The line that says step `step` (from 1) is done.
std::string StepDoneLine(int step);

// The change of a record. A record cut short in the making (of either form) is no change:
// nullopt. A record of the present form whose checksum fails is damaged: `damaged` is set.
std::optional<Change> DecodeChange(const std::string& bytes, bool& damaged);

}  // namespace parade
