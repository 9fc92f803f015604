/*
 * Keeps the class files of one root in step with the class server: what the programs wrote is
 * observed and pushed as events, and the server's events are taken in and written back as files.
 * Link comes first; without a sync_ the exchanges return kRefused. mutex_ guards sync_, and the
 * private steps count on their caller to hold it. Round is a full exchange, Tick only pushes and
 * applies, and Listen waits on a client of its own, so that another thread can push meanwhile.
 * Finish makes the last push.
 */
#include "tools/parade-sync/root_sync.h"

#include <sys/random.h>
#include <sys/stat.h>

#include <ctime>
#include <nlohmann/json.hpp>

namespace parade::sync {

namespace {
namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr seconds kRequestTimeout{60};
// For each request after Finish, so that a silent server does not hold up the end for a minute.
constexpr seconds kLastTimeout{5};
// The server answers a wait after at most 25 s.
constexpr seconds kWaitBeyond{15};
constexpr std::size_t kLargestBatch = 200;

// Sixteen random bytes in hex. getrandom may give fewer than asked or be interrupted; the loop
// then asks for the rest.
std::string NewId() {
  std::string bytes(16, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t count = getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (count > 0) got += static_cast<std::size_t>(count);
  }
  return classlog::ToHex(bytes);
}

std::string LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

// A body that is not JSON gives a discarded value instead of an exception; is_object() is false
// for it, which is how ServerSays and SignIn notice.
nlohmann::json JsonOf(const ServerClient::Answer& answer) {
  return nlohmann::json::parse(answer.body, nullptr, false);
}

// What the server says went wrong, or the status.
std::string ServerSays(const ServerClient::Answer& answer) {
  const nlohmann::json body = JsonOf(answer);
  if (body.is_object() && body.contains("fout") && body["fout"].is_string()) {
    return body["fout"].get<std::string>();
  }
  return "de klasserver antwoordt " + std::to_string(answer.status);
}

Result Offline(const ServerClient::Answer& answer) {
  // Status 0 means that no answer came at all, so the client's own reason is told.
  if (answer.status == 0)
    return {Outcome::kOffline, "de klasserver is niet bereikbaar: " + answer.failure};
  return {Outcome::kOffline, ServerSays(answer)};
}
}  // namespace

// Members are set in the order the class declares them, not in the order of this list: root_ has
// to come before folder_ and turns_, and class_ before the three clients. last_ does not watch
// stop, so it can still talk once the others are told to end.
RootSync::RootSync(fs::path root, Class linked, const std::atomic<bool>& stop,
                   const std::atomic<bool>& stop_listening)
    : root_(std::move(root)),
      folder_(root_ / "klassync"),
      class_(std::move(linked)),
      turns_(root_),
      client_(class_.server, stop),
      listener_(class_.server, stop_listening),
      last_(class_.server, never_),
      timeout_(kRequestTimeout) {}

void RootSync::Save() {
  sync_->Save(folder_);
}

// Only a 401 counts as refused; any other trouble is kOffline.
Result RootSync::SignIn() {
  const nlohmann::json body = {{"klas", class_.klas}, {"wachtwoord", class_.password}};
  const ServerClient::Answer answer = talking_->Post("/api/sign-in", "", body.dump(), timeout_);
  if (answer.status == 401) return {Outcome::kRefused, ServerSays(answer)};
  if (answer.status != 200) return Offline(answer);
  const nlohmann::json signed_in = JsonOf(answer);
  if (!signed_in.is_object() || !signed_in.contains("token") || !signed_in["token"].is_string() ||
      !signed_in.contains("device") || !signed_in["device"].is_string()) {
    return {Outcome::kOffline, "de klasserver geeft een onbegrijpelijk antwoord"};
  }
  // A new token for the same class keeps the state and what still waits to be sent.
  if (sync_) {
    sync_->Relink(signed_in["token"], signed_in["device"]);
  } else {
    // A root that was linked to another class, or to another server, starts afresh.
    std::error_code error;
    fs::remove_all(folder_, error);
    mkdir(folder_.c_str(), 0700);
    sync_.emplace(
        classlog::Link{class_.server, class_.klas, signed_in["token"], signed_in["device"]});
  }
  Save();
  return {};
}

Result RootSync::Link(bool check) {
  const std::lock_guard hold(mutex_);
  if (!sync_) {
    // State saved for another server or class is dropped here, which makes SignIn empty the
    // folder. With matching state and no check asked for, Link succeeds without the network.
    sync_ = classlog::ClassSync::Load(folder_);
    if (sync_ && (sync_->link().server != class_.server || sync_->link().klas != class_.klas)) {
      sync_.reset();
    }
  }
  if (sync_ && !check) return {};
  return SignIn();
}

// Leaves result alone on a 200. A first 401 signs in again and repeats the request with the new
// token, which is why the token is read anew each time round; a second 401 is given back as
// kOffline.
ServerClient::Answer RootSync::Ask(const std::string& path, const std::string* json,
                                   Result& result) {
  for (int attempt = 0;; ++attempt) {
    const std::string token = sync_->link().token;
    ServerClient::Answer answer = json != nullptr ? talking_->Post(path, token, *json, timeout_)
                                                  : talking_->Get(path, token, timeout_);
    if (answer.status == 200) return answer;
    if (answer.status == 401 && attempt == 0) {
      result = SignIn();
      if (result.outcome != Outcome::kDone) return answer;
      continue;
    }
    result = Offline(answer);
    return answer;
  }
}

Result RootSync::FetchAll() {
  for (;;) {
    Result result;
    const ServerClient::Answer answer =
        Ask("/api/events?after=" + std::to_string(sync_->After()), nullptr, result);
    if (result.outcome != Outcome::kDone) return result;
    const nlohmann::json events = JsonOf(answer);
    sync_->Take(events);
    // Saved page by page, so that a fetch broken off later goes on from here.
    Save();
    if (!events.is_object() || !events.value("more", false)) return {};
  }
}

Result RootSync::Push() {
  {
    // Held only while the files are read, not while the server is talked to.
    const RootTurns::Reading reading(turns_);
    sync_->Observe(classlog::ReadClassFiles(root_), classlog::Maker{NewId, LocalTimeNow()});
  }
  // Before sending, so that the new events and their ids are on disk if the program ends halfway.
  Save();
  for (;;) {
    // With 450 events waiting and each batch acknowledged in full, this sends 200, 200 and 50, and
    // then finds the outbox empty.
    const nlohmann::json outbox = sync_->Outbox(kLargestBatch);
    if (outbox["events"].empty()) return {};
    Result result;
    const std::string batch = outbox.dump();
    const ServerClient::Answer answer = Ask("/api/events", &batch, result);
    if (result.outcome != Outcome::kDone) return result;
    sync_->Acknowledge(JsonOf(answer));
    Save();
  }
}

void RootSync::Apply() {
  const RootTurns::Quiet quiet(turns_);
  {
    const RootTurns::Changing changing(turns_);
    // What the programs wrote since the last look first, so that nothing of theirs is written
    // over; then the files as the events make them.
    sync_->Observe(classlog::ReadClassFiles(root_), classlog::Maker{NewId, LocalTimeNow()});
    // When the files may not be changed now, they stay as they are; a later Apply tries again.
    if (sync_->MayApply(quiet.held())) {
      int changed = 0;
      classlog::WriteClassFiles(root_, sync_->Wanted(), changed);
      // Given the files as they read back from disk, not as they were wanted.
      sync_->Applied(classlog::ReadClassFiles(root_));
    }
  }
  Save();
}

// Fetches again after the push to take in what the server gained meanwhile. A step that fails ends
// the round before Apply, so the files are left alone.
Result RootSync::Round() {
  const std::lock_guard hold(mutex_);
  if (!sync_) return {Outcome::kRefused, "niet gekoppeld"};
  Result result = FetchAll();
  if (result.outcome == Outcome::kDone) result = Push();
  if (result.outcome == Outcome::kDone) result = FetchAll();
  if (result.outcome == Outcome::kDone) Apply();
  return result;
}

Result RootSync::Tick() {
  const std::lock_guard hold(mutex_);
  if (!sync_) return {Outcome::kRefused, "niet gekoppeld"};
  const Result result = Push();
  if (result.outcome == Outcome::kDone) Apply();
  return result;
}

// Takes the lock twice, for the question and for the answer. The request gets 15 s more than the
// wait, so a wait of 25 s may last 40 s before it counts as failed.
Result RootSync::Listen(seconds wait) {
  std::string path;
  std::string token;
  {
    const std::lock_guard hold(mutex_);
    if (!sync_) return {Outcome::kRefused, "niet gekoppeld"};
    path = "/api/events?after=" + std::to_string(sync_->After()) +
           "&wait=" + std::to_string(wait.count());
    token = sync_->link().token;
  }
  // Not under the lock: the other thread may push meanwhile. Events before the last one taken
  // are left out by Take.
  const ServerClient::Answer answer = listener_.Get(path, token, wait + kWaitBeyond);
  // A token the server no longer knows is the other thread's to renew.
  if (answer.status != 200) return Offline(answer);
  const std::lock_guard hold(mutex_);
  sync_->Take(JsonOf(answer));
  Save();
  Apply();
  return {};
}

Result RootSync::Finish() {
  {
    // Released before Tick, which takes the same lock itself.
    const std::lock_guard hold(mutex_);
    talking_ = &last_;
    timeout_ = kLastTimeout;
  }
  return Tick();
}

// All zero counts before the root is linked; the last figure adds up the events refused either way
// and those not shared.
RootSync::Summary RootSync::Now() {
  const std::lock_guard hold(mutex_);
  if (!sync_) return {};
  const nlohmann::json status = sync_->Status();
  return Summary{status["pending"].get<int>(), status["pendingResults"].get<int>(),
                 static_cast<int>(status["waiting"].size()),
                 status["refusedIncoming"].get<int>() + status["refusedOutgoing"].get<int>() +
                     status["unshared"].get<int>()};
}

}  // namespace parade::sync
