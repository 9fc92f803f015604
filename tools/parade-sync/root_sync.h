#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "shared/classlog/class_sync.h"
#include "tools/parade-sync/root_turns.h"
#include "tools/parade-sync/server_client.h"

namespace parade::sync {

// How a talk with the server ended.
enum class Outcome {
  kDone,
  kOffline,  // the server could not be reached or could not answer: try again later
  kRefused,  // the class or its password is not (or no longer) right: trying again is no use
};
struct Result {
  Outcome outcome = Outcome::kDone;
  std::string message;  // why, when not done
};

// The root's side of its class on the server: the shared event mapping (ClassSync) kept in
// ROOT/klassync, the class's files in the root, and the talks with the server. Round and Tick
// may run in one thread while Listen runs in another.
class RootSync {
 public:
  struct Class {
    std::string server;  // the origin
    std::string klas;
    std::string password;
  };
  // A request ends as soon as `stop` is set; one of Listen also when `stop_listening` is.
  RootSync(std::filesystem::path root, Class linked, const std::atomic<bool>& stop,
           const std::atomic<bool>& stop_listening);

  // Signs in, unless the root is linked to the class already and `check` is false.
  Result Link(bool check);
  // Whether this is the only parade-sync of the root; kept so while it lives.
  bool OnlySync() { return turns_.HoldSyncersPlace(); }
  // Everything both ways, then the files.
  Result Round();
  // What the programs wrote goes; what waited for the main menu comes.
  Result Tick();
  // Waits at the server up to `wait` for the class's next events and takes them in.
  Result Listen(std::chrono::seconds wait);
  // A last Tick once stopped, in a few seconds at most.
  Result Finish();

  // The events that wait to be sent, and whether any wait for a place or went with a pupil.
  struct Summary {
    int pending = 0;
    int pending_results = 0;
    int without_place = 0;
    int refused = 0;
    bool operator==(const Summary&) const = default;
  };
  Summary Now();

 private:
  // The calls below want mutex_ held.
  Result SignIn();
  // A request with the link's token; signed in again once when the server no longer knows it.
  ServerClient::Answer Ask(const std::string& path, const std::string* json, Result& result);
  Result FetchAll();
  Result Push();
  void Apply();
  void Save();

  const std::filesystem::path root_;
  const std::filesystem::path folder_;
  const Class class_;
  std::mutex mutex_;
  std::optional<classlog::ClassSync> sync_;
  RootTurns turns_;
  ServerClient client_;
  ServerClient listener_;
  const std::atomic<bool> never_{false};
  ServerClient last_;
  ServerClient* talking_ = &client_;
  std::chrono::seconds timeout_;
};

}  // namespace parade::sync
