#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>
#include <vector>

#include "shared/classlog/class_files.h"
#include "shared/classlog/events.h"
#include "shared/classlog/observe.h"
#include "shared/classlog/replay.h"

namespace parade::classlog {

// Which class a device is linked to, and the token the server gave it for that class alone.
struct Link {
  std::string server;
  std::string klas;
  std::string token;
  std::string device;
};

// One device's side of a class: the events the server confirmed, in its order, the events
// made here that wait to be sent or to come back, and what the device last saw of its files.
// The network is the caller's: it sends Outbox() and hands back the server's answers.
class ClassSync {
 public:
  explicit ClassSync(Link link) : link_(std::move(link)) {}

  // Kept in a folder of its own: state.json and events.jsonl (the confirmed events).
  static std::optional<ClassSync> Load(const std::filesystem::path& folder);
  bool Save(const std::filesystem::path& folder);

  const Link& link() const { return link_; }
  // Signed in again to the same class: a new token, perhaps another device id; what was
  // confirmed and what waits stays.
  void Relink(std::string token, std::string device);

  // Takes in what the programs changed in the files since the last look. Nothing before the
  // class's events have been fetched once: the first look joins the device to the class.
  int Observe(const ClassFiles& now, const Maker& maker);

  // The events to send: those not yet accepted, at most `limit`.
  nlohmann::json Outbox(std::size_t limit) const;
  // The server's answer to a batch: {"accepted": [{"id", "seq"}], "refused": [{"id", "reason"}]}.
  void Acknowledge(const nlohmann::json& answer);

  // The server's events after After(), {"events": [...], "more": bool}. Every event is checked
  // as the server checks it, and against the class so far; one that fails is left out.
  struct Taken {
    int taken = 0;
    int refused = 0;
  };
  Taken Take(const nlohmann::json& answer);
  std::int64_t After() const { return last_seq_; }

  // The class's files as the events make them, with this device's waiting events and tails.
  ClassFiles Wanted() const;
  // Whether the files may change to Wanted() now. `quiet`: no program holds a pupil's number
  // or the register. Otherwise only results may come in, the numbers staying as they are.
  bool MayApply(bool quiet) const;
  // The files were made Wanted() (as read back).
  void Applied(const ClassFiles& files);

  // For the page: waiting events, the pupils without a place, results gone with a deleted
  // pupil, events refused either way.
  nlohmann::json Status() const;

 private:
  Link link_;
  std::int64_t last_seq_ = 0;
  bool fetched_ = false;
  bool joined_ = false;
  std::vector<Event> confirmed_;
  std::size_t saved_confirmed_ = 0;
  std::vector<Event> pending_;
  std::unordered_set<std::string> accepted_;  // pending ids the server took
  Seen seen_;
  Tails tails_;
  int refused_incoming_ = 0;
  int refused_outgoing_ = 0;
  int unshared_ = 0;
  std::unordered_set<std::string> event_ids_;
  std::unordered_set<std::string> pupil_ids_;

  void Confirm(Event event);
};

}  // namespace parade::classlog
