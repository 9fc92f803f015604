/*
 * Turns differences between the pupil files on this device and what is already known into events.
 * Observe() compares with the last snapshot and relies on files growing only at their end; Join()
 * has no snapshot and compares with the class itself, by name and content. Both hand what is new
 * to a Recorder, which makes the events and keeps answer lines without a record in the caller's
 * tails until a record comes. Each look also returns the snapshot that the next one starts from.
 */
#include "shared/classlog/observe.h"

#include <algorithm>
#include <optional>

namespace parade::classlog {

namespace {
// These hashes are kept in the saved state. With another hash the stored prefixes would no longer
// match, and known pupils would be taken for deleted and new ones.
std::uint64_t Hash(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

SeenFile SeenPrefix(std::string_view bytes, std::size_t size) {
  return SeenFile{size, Hash(bytes.substr(0, size))};
}

// The first `size` bytes, or all there are: a size read back from the saved state may be larger
// than the page's 32-bit sizes hold.
std::string_view Prefix(std::string_view bytes, std::uint64_t size) {
  return bytes.substr(0, static_cast<std::size_t>(std::min<std::uint64_t>(size, bytes.size())));
}

std::string_view After(std::string_view bytes, std::uint64_t size) {
  return bytes.substr(Prefix(bytes, size).size());
}

bool StillBegins(std::string_view bytes, const SeenFile& seen) {
  // Prefix() shortens silently, so the size is compared first. A file seen empty matches whatever
  // it holds now, which leaves the name and the other file to decide.
  return bytes.size() >= seen.size && Hash(Prefix(bytes, seen.size)) == seen.hash;
}

// A pupil of the register in the files now.
struct Local {
  std::string name;
  std::string results;
  std::string log;
  // Rounds down to full records: with 10-byte records, 27 bytes give 27 / 10 * 10 = 20.
  std::size_t whole_records() const { return results.size() / kRecordLength * kRecordLength; }
  // Up to the end of the last whole line: a line being written is taken when it is whole.
  std::size_t whole_lines() const {
    const std::size_t end = log.rfind('\n');
    return end == std::string::npos ? 0 : end + 1;
  }
};

std::vector<Local> LocalRegister(const ClassFiles& files) {
  std::vector<Local> pupils;
  const std::vector<std::string> names = RegisterNames(files.names.value_or(""));
  for (std::size_t k = 0; k < names.size(); ++k) {
    // Files are keyed by pupil number, which counts from 1, so names[0] goes with number 1. A
    // pupil without a file gets empty contents.
    const int number = static_cast<int>(k + 1);
    Local local{names[k], {}, {}};
    if (const auto found = files.results.find(number); found != files.results.end()) {
      local.results = found->second;
    }
    if (const auto found = files.logs.find(number); found != files.logs.end()) {
      local.log = found->second;
    }
    pupils.push_back(std::move(local));
  }
  return pupils;
}

std::vector<std::string> Records(std::string_view bytes) {
  std::vector<std::string> records;
  for (std::size_t at = 0; at + kRecordLength <= bytes.size(); at += kRecordLength) {
    records.emplace_back(bytes.substr(at, kRecordLength));
  }
  return records;
}

std::vector<std::string> Lines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) break;
    lines.emplace_back(bytes.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// Only whole records and lines count as seen. The rest of a half-written one is left for a later
// look, which then finds it complete.
SeenPupil Taken(const std::string& id, const Local& local) {
  return SeenPupil{id, local.name, SeenPrefix(local.results, local.whole_records()),
                   SeenPrefix(local.log, local.whole_lines())};
}

// Collects the outcome of one look. It holds references, so the tails and the maker have to
// outlive it, and changes to the tails reach the caller directly.
class Recorder {
 public:
  Recorder(Tails& tails, const Maker& maker) : tails_(tails), maker_(maker) {}
  Observation out;

  Event Make(EventKind kind, const std::string& pupil) {
    Event event;
    event.id = maker_.new_id();
    event.kind = kind;
    event.pupil = pupil;
    event.at = maker_.at;
    return event;
  }

  // A new pupil: its id, or empty when its name may not be sent.
  std::string Add(const std::string& name) {
    if (!IsValidName(name)) {
      ++out.unshared;
      return {};
    }
    // Two ids are drawn: this one names the pupil in all later events, while Make() draws another
    // for the event.
    Event event = Make(EventKind::kPupilAdded, maker_.new_id());
    event.name = name;
    out.events.push_back(event);
    return event.pupil;
  }

  // The pupil's new records and lines: the lines (after those of its tail) go with the first
  // new record, or join the tail when none came.
  void Results(const std::string& pupil, const std::vector<std::string>& records,
               const std::vector<std::string>& lines) {
    // A pupil whose name was not valid has no id, so there is nothing to attach results to.
    if (pupil.empty()) return;
    std::vector<std::string>& tail = tails_[pupil];
    for (const std::string& line : lines) {
      // A full tail takes no more, which keeps an event within the number of lines ParseEvent()
      // accepts.
      if (IsValidAnswerLine(line) && tail.size() < kMaxAnswerLines) {
        tail.push_back(line);
      } else {
        ++out.unshared;
      }
    }
    for (const std::string& record : records) {
      if (!IsValidRecord(record)) {
        ++out.unshared;
        continue;
      }
      Event event = Make(EventKind::kResult, pupil);
      event.record = record;
      // With one line in the tail, three new lines and two records, the first event carries all
      // four lines and the second none. An invalid record is passed over above and leaves the
      // lines for the next valid one.
      event.answer_lines = std::move(tail);
      tail.clear();
      out.events.push_back(std::move(event));
    }
    // The lookup above creates an entry even when there is nothing to keep; this removes it again.
    if (tail.empty()) tails_.erase(pupil);
  }

 private:
  Tails& tails_;
  const Maker& maker_;
};

// The multiset `have` without one of `item`: true when it was there.
bool TakeOne(std::vector<std::string>& have, const std::string& item) {
  // Takes out a single copy, so repeats are matched one for one: a line twice in the file and once
  // in the class leaves one that is new.
  const auto found = std::find(have.begin(), have.end(), item);
  if (found == have.end()) return false;
  have.erase(found);
  return true;
}
}  // namespace

Observation Observe(const Seen& before, const ClassFiles& now, Tails& tails, const Maker& maker) {
  Recorder recorder(tails, maker);
  const std::vector<Local> register_now = LocalRegister(now);
  // Which pupil of before each one of now is: the earliest of the same name whose files still
  // begin as they did. From the first that is none, every pupil is new.
  std::vector<std::optional<std::size_t>> was(register_now.size());
  std::vector<bool> kept(before.size(), false);
  std::size_t next = 0;
  for (std::size_t j = 0; j < register_now.size(); ++j) {
    const Local& local = register_now[j];
    // The search never goes back, so matched pupils keep their order. From A, B, C to A, C it
    // matches A, passes over B and matches C, leaving only B deleted.
    std::size_t i = next;
    while (i < before.size() &&
           !(before[i].name == local.name && StillBegins(local.results, before[i].results) &&
             StillBegins(local.log, before[i].log))) {
      ++i;
    }
    // From A, B, C to A, X, C the search stops at X. B and C are then deleted, and X and C added
    // as new, so later pupils come after X in the log too.
    if (i == before.size()) break;
    was[j] = i;
    kept[i] = true;
    next = i + 1;
  }
  // An emptied register gives one event for the whole class instead of a deletion for each pupil.
  const bool all_gone = register_now.empty() && !before.empty();
  if (all_gone) recorder.out.events.push_back(recorder.Make(EventKind::kAllDeleted, {}));
  for (std::size_t i = 0; i < before.size() && !all_gone; ++i) {
    // A pupil without an id was never shared, so there is no deletion to send.
    if (kept[i] || before[i].id.empty()) continue;
    recorder.out.events.push_back(recorder.Make(EventKind::kPupilDeleted, before[i].id));
    tails.erase(before[i].id);
  }
  for (std::size_t j = 0; j < register_now.size(); ++j) {
    const Local& local = register_now[j];
    std::string id;
    SeenFile results, log;
    if (was[j]) {
      id = before[*was[j]].id;
      results = before[*was[j]].results;
      log = before[*was[j]].log;
    } else {
      id = recorder.Add(local.name);
    }
    const std::string_view records =
        std::string_view(local.results).substr(0, local.whole_records());
    const std::string_view lines = std::string_view(local.log).substr(0, local.whole_lines());
    // With 20 bytes of results seen and 37 there now, whole records reach to 30, and the 10 bytes
    // after the first 20 make one new record.
    recorder.Results(id, Records(After(records, results.size)), Lines(After(lines, log.size)));
    recorder.out.seen.push_back(Taken(id, local));
  }
  // The result is a member of the recorder, not a local variable, so it would be copied without
  // the explicit move.
  return std::move(recorder.out);
}

Observation Join(const ClassView& class_view, const ClassFiles& now, Tails& tails,
                 const Maker& maker) {
  Recorder recorder(tails, maker);
  std::vector<bool> claimed(class_view.pupils.size(), false);
  std::vector<std::size_t> live = class_view.register_pupils;
  // Pupils in the register come before waiting ones, so when a name is in both, the one with a
  // place is claimed first.
  live.insert(live.end(), class_view.waiting_pupils.begin(), class_view.waiting_pupils.end());
  for (const Local& local : LocalRegister(now)) {
    std::string id;
    std::vector<std::string> class_records, class_lines;
    for (const std::size_t index : live) {
      const Pupil& pupil = class_view.pupils[index];
      // Each class pupil can be claimed once, so two local pupils with the same name pair with two
      // different class pupils, or the second is added as new.
      if (claimed[index] || pupil.name != local.name) continue;
      claimed[index] = true;
      id = pupil.id;
      for (const Event* result : pupil.results) {
        class_records.push_back(result->record);
        class_lines.insert(class_lines.end(), result->answer_lines.begin(),
                           result->answer_lines.end());
      }
      break;
    }
    if (id.empty()) id = recorder.Add(local.name);
    std::vector<std::string> records, lines;
    for (const std::string& record : Records(local.results)) {
      // Only what the class lacks is passed on. For a pupil just added the class lists are empty,
      // so every record and line goes.
      if (!TakeOne(class_records, record)) records.push_back(record);
    }
    for (const std::string& line : Lines(local.log)) {
      if (!TakeOne(class_lines, line)) lines.push_back(line);
    }
    recorder.Results(id, records, lines);
    recorder.out.seen.push_back(Taken(id, local));
  }
  return std::move(recorder.out);
}

Seen SeenOf(const ClassView& view, const ClassFiles& files) {
  Seen seen;
  const std::vector<Local> locals = LocalRegister(files);
  // Pairs by position, so the files have to follow the view's register order. The shorter of the
  // two ends the snapshot.
  for (std::size_t k = 0; k < locals.size() && k < view.register_pupils.size(); ++k) {
    seen.push_back(Taken(view.pupils[view.register_pupils[k]].id, locals[k]));
  }
  return seen;
}

}  // namespace parade::classlog
