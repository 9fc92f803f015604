/*
 * Rebuilds a class by applying its events one after another, then lays the outcome out as files.
 * Replay feeds both lists to one Player, which keeps the pupils, the register, the waiting queue
 * and the names text in step. FilesOf then turns that view into one result text and one log per
 * register number. Pupils are referred to by their index in view.pupils; entries there are marked
 * deleted but not removed, so an index stays good.
 */
#include "shared/classlog/replay.h"

#include <algorithm>
#include <unordered_map>

namespace parade::classlog {

namespace {
// A pupil not deleted is either in the register or waiting, a deleted one in neither. Pupils wait
// only while the register is full, so a new one cannot overtake them.
class Player {
 public:
  ClassView view;

  void Play(const Event& event) {
    switch (event.kind) {
      case EventKind::kPupilAdded:
        // An id stays in index_ after its pupil is deleted, so a repeated addition cannot bring
        // the pupil back.
        if (index_.contains(event.pupil)) return;
        index_[event.pupil] = view.pupils.size();
        view.pupils.push_back(Pupil{event.pupil, event.name, false, {}});
        Enter(view.pupils.size() - 1);
        return;
      case EventKind::kPupilDeleted:
        if (Pupil* pupil = Find(event.pupil); pupil != nullptr && !pupil->deleted) {
          Delete(index_[event.pupil]);
        }
        return;
      case EventKind::kAllDeleted:
        DeleteAll();
        return;
      case EventKind::kResult:
        if (Pupil* pupil = Find(event.pupil)) {
          if (pupil->deleted) {
            view.gone_results.push_back(&event);
          } else {
            pupil->results.push_back(&event);
          }
        }
        return;
    }
  }

 private:
  std::unordered_map<std::string, std::size_t> index_;

  Pupil* Find(const std::string& id) {
    const auto found = index_.find(id);
    return found == index_.end() ? nullptr : &view.pupils[found->second];
  }

  std::string& Names() {
    if (!view.names_file) view.names_file.emplace();
    return *view.names_file;
  }

  void PutName(std::size_t number, const std::string& name) {
    std::string& names = Names();
    const std::size_t length = static_cast<std::size_t>(kNameRecordLength);
    // Filling up with spaces first keeps the replace inside the text: for record 3 it must hold
    // three record lengths. Numbers start at 1, as 0 would wrap around below.
    if (names.size() < number * length) names.resize(number * length, ' ');
    names.replace((number - 1) * length, length, EncodeNameRecord(name));
  }

  // The main program blanks the records from the count to 34 after a deletion.
  void BlankFrom(std::size_t number) {
    for (std::size_t k = number; k <= static_cast<std::size_t>(kRegisterSize); ++k) PutName(k, "");
  }

  // As the teacher menu adds a name: at the end of the register, when there is a place.
  void Enter(std::size_t pupil) {
    if (view.register_pupils.size() >= static_cast<std::size_t>(kRegisterSize)) {
      view.waiting_pupils.push_back(pupil);
      return;
    }
    view.register_pupils.push_back(pupil);
    PutName(view.register_pupils.size(), view.pupils[pupil].name);
  }

  void Delete(std::size_t pupil) {
    view.pupils[pupil].deleted = true;
    std::erase(view.waiting_pupils, pupil);
    auto& numbers = view.register_pupils;
    const auto place = std::find(numbers.begin(), numbers.end(), pupil);
    // A pupil who was only waiting has no record in the names text, so nothing there changes.
    if (place == numbers.end()) return;
    // The later pupils move up one number, as the teacher menu deletes.
    const std::size_t c = numbers.size();
    numbers.erase(place);
    for (std::size_t k = 0; k < numbers.size(); ++k) PutName(k + 1, view.pupils[numbers[k]].name);
    // c is the count from before the deletion and so the first free number now: of 5 pupils 4
    // remain, and records 5 to 34 are blanked. Waiting pupils must come in after this, or their
    // new names would be blanked too.
    BlankFrom(c);
    TakeWaiting();
  }

  void DeleteAll() {
    for (Pupil& pupil : view.pupils) pupil.deleted = true;
    view.register_pupils.clear();
    view.waiting_pupils.clear();
    BlankFrom(1);
  }

  void TakeWaiting() {
    while (!view.waiting_pupils.empty() &&
           view.register_pupils.size() < static_cast<std::size_t>(kRegisterSize)) {
      const std::size_t next = view.waiting_pupils.front();
      view.waiting_pupils.erase(view.waiting_pupils.begin());
      Enter(next);
    }
  }
};
}  // namespace

const Pupil* ClassView::Find(const std::string& id) const {
  for (const Pupil& pupil : pupils) {
    if (pupil.id == id) return &pupil;
  }
  return nullptr;
}

ClassView Replay(const std::vector<Event>& confirmed, const std::vector<Event>& waiting) {
  Player player;
  for (const Event& event : confirmed) player.Play(event);
  for (const Event& event : waiting) player.Play(event);
  // A member of a local object is not moved on its own; without the move the whole view would be
  // copied.
  return std::move(player.view);
}

ClassFiles FilesOf(const ClassView& view, const Tails& tails) {
  ClassFiles files;
  files.names = view.names_file;
  for (std::size_t k = 0; k < view.register_pupils.size(); ++k) {
    const Pupil& pupil = view.pupils[view.register_pupils[k]];
    const int number = static_cast<int>(k + 1);
    // The results are set even for a pupil who has none, unlike the log below. Results of a
    // waiting pupil stay in the view until the pupil gets a number.
    std::string& results = files.results[number];
    std::string log;
    for (const Event* result : pupil.results) {
      results += result->record;
      for (const std::string& line : result->answer_lines) log += line + '\n';
    }
    if (const auto tail = tails.find(pupil.id); tail != tails.end()) {
      for (const std::string& line : tail->second) log += line + '\n';
    }
    // The games make a log with its first line.
    if (!log.empty()) files.logs[number] = std::move(log);
  }
  return files;
}

}  // namespace parade::classlog
