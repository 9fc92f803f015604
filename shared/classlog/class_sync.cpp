/*
 * Keeps one device's copy of a class log in step with both the server and the local files, and
 * stores it between runs. File changes enter through Observe() as pending events, leave through
 * Outbox(), and become confirmed when Take() gets them back with a number. Replaying confirmed
 * plus pending events gives the wanted files, the test for applying them and the status. Observe()
 * makes nothing until Take() has had an answer with no more to follow, and its first look after
 * that joins the class instead of comparing.
 */
#include "shared/classlog/class_sync.h"

#include <fstream>
#include <iterator>

namespace parade::classlog {

namespace {
constexpr const char* kStateFile = "state.json";
constexpr const char* kEventsFile = "events.jsonl";

nlohmann::json SeenFileJson(const SeenFile& file) {
  // Makes a two-element array, size first, which SeenFileOf() reads back by position.
  return {file.size, file.hash};
}

SeenFile SeenFileOf(const nlohmann::json& value) {
  return SeenFile{value.at(0).get<std::uint64_t>(), value.at(1).get<std::uint64_t>()};
}

// Parses what this device wrote itself; a damaged state is no state.
std::optional<Event> StoredEvent(const nlohmann::json& value) {
  Parsed parsed = ParseEvent(value);
  if (!parsed.refusal.empty()) return std::nullopt;
  return std::move(parsed.event);
}

// Writes beside the target and then renames, so a failed write leaves the earlier file as it was.
// The inner block closes the stream before the rename.
bool WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
  const std::filesystem::path temporary = path.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << bytes;
    // A failed open or write leaves the stream in a failed state, so this one test covers opening,
    // writing and flushing.
    if (!out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}
}  // namespace

std::optional<ClassSync> ClassSync::Load(const std::filesystem::path& folder) {
  std::ifstream state_in(folder / kStateFile);
  if (!state_in) return std::nullopt;
  // With exceptions off, broken JSON gives a discarded value, which is not an object and so is
  // turned away below. Missing keys and wrong types do throw, and the catch turns them into no
  // state as well.
  const nlohmann::json state = nlohmann::json::parse(state_in, nullptr, false);
  if (!state.is_object()) return std::nullopt;
  try {
    ClassSync sync(
        Link{state.at("server"), state.at("klas"), state.at("token"), state.at("device")});
    sync.fetched_ = state.at("fetched");
    sync.joined_ = state.at("joined");
    sync.refused_incoming_ = state.at("refused_incoming");
    sync.refused_outgoing_ = state.at("refused_outgoing");
    sync.unshared_ = state.at("unshared");
    // Pending and accepted are filled before the events are read, because Confirm() removes from
    // both whatever the events file already holds. That happens after a Save() that appended the
    // events but could not write the state.
    for (const auto& value : state.at("pending")) {
      if (auto event = StoredEvent(value)) sync.pending_.push_back(std::move(*event));
    }
    for (const auto& id : state.at("accepted")) sync.accepted_.insert(id.get<std::string>());
    for (const auto& pupil : state.at("seen")) {
      sync.seen_.push_back(SeenPupil{pupil.at("id"), pupil.at("name"),
                                     SeenFileOf(pupil.at("results")), SeenFileOf(pupil.at("log"))});
    }
    for (const auto& [pupil, lines] : state.at("tails").items()) {
      sync.tails_[pupil] = lines.get<std::vector<std::string>>();
    }
    std::ifstream events_in(folder / kEventsFile);
    for (std::string line; std::getline(events_in, line);) {
      const nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
      auto event = StoredEvent(value);
      // A line cut off when the device stopped ends what was kept; the rest comes again.
      if (!event) break;
      // last_seq_ and the two id sets are not in the state file; passing every stored event
      // through Confirm() rebuilds them.
      sync.Confirm(std::move(*event));
    }
    // What was just read is already on disk. With 120 events loaded and 3 taken later, Save()
    // appends only indexes 120 to 122.
    sync.saved_confirmed_ = sync.confirmed_.size();
    return sync;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

bool ClassSync::Save(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return false;
  nlohmann::json pending = nlohmann::json::array();
  for (const Event& event : pending_) pending.push_back(ToJson(event));
  nlohmann::json seen = nlohmann::json::array();
  for (const SeenPupil& pupil : seen_) {
    seen.push_back({{"id", pupil.id},
                    {"name", pupil.name},
                    {"results", SeenFileJson(pupil.results)},
                    {"log", SeenFileJson(pupil.log)}});
  }
  const nlohmann::json state = {{"server", link_.server},
                                {"klas", link_.klas},
                                {"token", link_.token},
                                {"device", link_.device},
                                {"fetched", fetched_},
                                {"joined", joined_},
                                {"refused_incoming", refused_incoming_},
                                {"refused_outgoing", refused_outgoing_},
                                {"unshared", unshared_},
                                {"pending", pending},
                                {"accepted", accepted_},
                                {"seen", seen},
                                {"tails", tails_}};
  // The confirmed events only grow: the new ones go at the end of their file.
  if (saved_confirmed_ < confirmed_.size()) {
    std::ofstream out(folder / kEventsFile, std::ios::binary | std::ios::app);
    for (std::size_t i = saved_confirmed_; i < confirmed_.size(); ++i) {
      out << ToJson(confirmed_[i]).dump() << '\n';
    }
    if (!out.flush()) return false;
    // Moved on as soon as the append succeeds, so that a failure to write the state below does not
    // make the next Save() append the same events again.
    saved_confirmed_ = confirmed_.size();
  }
  // The state goes last: it no longer lists confirmed events as pending, so written first it could
  // leave an event in neither file if the device stopped in between.
  return WriteWhole(folder / kStateFile, state.dump());
}

void ClassSync::Relink(std::string token, std::string device) {
  link_.token = std::move(token);
  link_.device = std::move(device);
}

int ClassSync::Observe(const ClassFiles& now, const Maker& maker) {
  // Joining against half a class would add pupils again who are already in the part not yet
  // fetched.
  if (!fetched_) return 0;
  Observation observation;
  if (joined_) {
    observation = classlog::Observe(seen_, now, tails_, maker);
  } else {
    observation = Join(Replay(confirmed_, pending_), now, tails_, maker);
    joined_ = true;
  }
  // Replaced whole, so the next look starts from these files and does not make the same events
  // twice.
  seen_ = std::move(observation.seen);
  unshared_ += observation.unshared;
  const int made = static_cast<int>(observation.events.size());
  for (Event& event : observation.events) pending_.push_back(std::move(event));
  return made;
}

// The limit counts events put in the batch, not those looked at: with limit 2 and pending a
// (accepted), b, c, d, the batch is b and c.
nlohmann::json ClassSync::Outbox(std::size_t limit) const {
  nlohmann::json events = nlohmann::json::array();
  for (const Event& event : pending_) {
    if (events.size() >= limit) break;
    if (!accepted_.contains(event.id)) events.push_back(ToJson(event));
  }
  return {{"events", events}};
}

// An accepted event is only marked, and stays pending until Take() brings it back, so replays go
// on including it. Entries without a string id are skipped.
void ClassSync::Acknowledge(const nlohmann::json& answer) {
  if (!answer.is_object()) return;
  if (const auto accepted = answer.find("accepted");
      accepted != answer.end() && accepted->is_array()) {
    for (const auto& entry : *accepted) {
      if (entry.is_object() && entry.contains("id") && entry["id"].is_string()) {
        accepted_.insert(entry["id"].get<std::string>());
      }
    }
  }
  if (const auto refused = answer.find("refused"); refused != answer.end() && refused->is_array()) {
    for (const auto& entry : *refused) {
      if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string()) continue;
      const std::string id = entry["id"];
      // Counted only when something was removed, so the same refusal reported twice adds one.
      if (std::erase_if(pending_, [&](const Event& event) { return event.id == id; }) > 0) {
        ++refused_outgoing_;
      }
    }
  }
}

// Sets last_seq_ without comparing, so events have to come in rising order. A deleted pupil's id
// stays in pupil_ids_, which lets a late result for that pupil still fit.
void ClassSync::Confirm(Event event) {
  last_seq_ = event.seq;
  event_ids_.insert(event.id);
  if (event.kind == EventKind::kPupilAdded) pupil_ids_.insert(event.pupil);
  std::erase_if(pending_, [&](const Event& mine) { return mine.id == event.id; });
  accepted_.erase(event.id);
  confirmed_.push_back(std::move(event));
}

ClassSync::Taken ClassSync::Take(const nlohmann::json& answer) {
  Taken taken;
  if (!answer.is_object() || !answer.contains("events") || !answer["events"].is_array()) {
    // A malformed answer counts as one refusal and leaves fetched_ and last_seq_ alone.
    ++taken.refused;
    ++refused_incoming_;
    return taken;
  }
  for (const nlohmann::json& value : answer["events"]) {
    // Before the last one taken: fetched twice (two answers crossing), or sent again by a
    // server that ignores what was asked. Nothing new either way.
    const auto number = value.is_object() ? value.find("seq") : value.end();
    const std::int64_t seq =
        number != value.end() && number->is_number_integer() ? number->get<std::int64_t>() : 0;
    // A missing or non-integer number became 0 above; it is let through here so that it is refused
    // and counted below.
    if (seq != 0 && seq <= last_seq_) continue;
    Parsed parsed = ParseEvent(value);
    Event& event = parsed.event;
    // Where it stands in the class: about a pupil of this class, new or known as its kind says.
    const bool fits = parsed.refusal.empty() && seq > 0 && !event_ids_.contains(event.id) &&
                      (event.kind == EventKind::kAllDeleted ||
                       (event.kind == EventKind::kPupilAdded) != pupil_ids_.contains(event.pupil));
    if (!fits) {
      ++taken.refused;
      ++refused_incoming_;
      // Not asked for again.
      if (seq > last_seq_) last_seq_ = seq;
      continue;
    }
    Confirm(std::move(event));
    ++taken.taken;
  }
  const auto more = answer.find("more");
  // An answer without a boolean "more" counts as the last one. Once set, fetched_ is not cleared
  // here.
  if (more == answer.end() || !more->is_boolean() || !more->get<bool>()) fetched_ = true;
  return taken;
}

ClassFiles ClassSync::Wanted() const {
  return FilesOf(Replay(confirmed_, pending_), tails_);
}

bool ClassSync::MayApply(bool quiet) const {
  if (!fetched_ || !joined_) return false;
  if (quiet) return true;
  const ClassView view = Replay(confirmed_, pending_);
  // While programs hold pupil numbers, the register must have the same pupils at the same places.
  // Seen a, b against a wanted a, b, c differs in size, so it has to wait.
  if (view.register_pupils.size() != seen_.size()) return false;
  for (std::size_t k = 0; k < seen_.size(); ++k) {
    if (view.pupils[view.register_pupils[k]].id != seen_[k].id) return false;
  }
  return true;
}

void ClassSync::Applied(const ClassFiles& files) {
  // Built from the files as read back, so the next Observe() does not take the applied changes for
  // local ones.
  seen_ = SeenOf(Replay(confirmed_, pending_), files);
}

nlohmann::json ClassSync::Status() const {
  const ClassView view = Replay(confirmed_, pending_);
  int results = 0;
  for (const Event& event : pending_) results += event.kind == EventKind::kResult ? 1 : 0;
  nlohmann::json waiting = nlohmann::json::array();
  for (const std::size_t index : view.waiting_pupils) waiting.push_back(view.pupils[index].name);
  // Results that went with a deleted pupil, by name, of those this device wrote.
  std::map<std::string, int> gone;
  for (const Event* result : view.gone_results) {
    // An event made here has no device until it comes back from the server, so a seq of 0 marks it
    // as this device's own.
    const bool mine = result->device == link_.device || result->seq == 0;
    if (const Pupil* pupil = view.Find(result->pupil); pupil != nullptr && mine)
      ++gone[pupil->name];
  }
  return {{"klas", link_.klas},
          {"server", link_.server},
          {"fetched", fetched_},
          {"pending", pending_.size()},
          {"pendingResults", results},
          {"waiting", waiting},
          {"gone", gone},
          {"refusedIncoming", refused_incoming_},
          {"refusedOutgoing", refused_outgoing_},
          {"unshared", unshared_}};
}

}  // namespace parade::classlog
