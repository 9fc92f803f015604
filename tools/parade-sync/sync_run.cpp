/*
 * Keeps one root in step with its class on the server, for one round or until stopped. Run finds
 * the password, waits for the place of the root's only parade-sync, links, and keeps a newly given
 * password once the link has succeeded. In the lasting modes two threads then share the RootSync:
 * the listener waits at the server for events, while Run's own thread does the rounds and ticks
 * and reports the state. The stop flag ends both, and listening_over ends the listener alone, so
 * that it can be joined before Run returns.
 */
#include "tools/parade-sync/sync_run.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "tools/parade-sync/password_file.h"
#include "tools/parade-sync/root_sync.h"

namespace parade::sync {

namespace {
using std::chrono::seconds;

constexpr int kTickSeconds = 3;
constexpr int kRetrySeconds = 5;
constexpr seconds kListenWait{20};

std::string Plural(int count, const char* one, const char* more) {
  return std::to_string(count) + " " + (count == 1 ? one : more);
}

// What waits, as the page's panel says it.
std::string Waiting(const RootSync::Summary& now) {
  // The pending events include the results, so the rest are changes of names: 5 pending with 2
  // results gives "2 uitslagen wachten en 3 wijzigingen van de namen wachten".
  const int changes = now.pending - now.pending_results;
  std::string text;
  if (now.pending_results > 0) {
    text = Plural(now.pending_results, "uitslag wacht", "uitslagen wachten");
  }
  if (changes > 0) {
    if (!text.empty()) text += " en ";
    text += Plural(changes, "wijziging van de namen wacht", "wijzigingen van de namen wachten");
  }
  return text;
}

// Each note brings its own "; ", so the text can go straight behind a status line and is empty
// when there is nothing to tell.
std::string Notes(const RootSync::Summary& now) {
  std::string text;
  if (now.without_place > 0) {
    text += "; " + Plural(now.without_place, "leerling heeft", "leerlingen hebben") +
            " nog geen plaats in de klas (34 leerlingen)";
  }
  if (now.refused > 0)
    text += "; " + std::to_string(now.refused) + " ongeldige gegevens niet overgenomen";
  return text;
}
}  // namespace

SyncRun::SyncRun(std::filesystem::path root, const Settings& settings, Mode mode,
                 const std::atomic<bool>& stop)
    : root_(std::move(root)),
      server_(settings.class_server),
      klas_(settings.class_code),
      mode_(mode),
      stop_(stop) {}

// Installed, the launcher links its own root; parade-sync itself takes any root.
std::string SyncRun::HowToGive() const {
  return "wimpelparade --koppelen (of: parade-sync " + root_.string() + ")";
}

void SyncRun::Say(const std::string& line) const {
  std::fprintf(stderr, "parade-sync: %s\n", line.c_str());
}

// Sleeps in tenths of a second so that a stop is noticed soon: 3 seconds is 30 steps, each with a
// look at stop_.
bool SyncRun::Sleep(double seconds_to_sleep) const {
  for (int tenth = 0; tenth < 10 * seconds_to_sleep && !stop_; ++tenth) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return !stop_;
}

int SyncRun::Run(const std::optional<std::string>& typed) {
  const std::string about = "klas " + klas_ + " op " + server_;
  std::optional<std::string> password = typed;
  std::filesystem::path file;
  try {
    file = PasswordFile(server_, klas_);
    if (!password) password = ReadPassword(file);
  } catch (const PasswordError& error) {
    Say(error.what());
    return 2;
  }
  // Set before the prompt fills in the password, so that it still tells below that none was kept.
  const bool asked = !password;
  if (asked && mode_ != Mode::kSession) {
    password = AskPassword("Wachtwoord van " + about + ": ");
  }
  if (!password || password->empty()) {
    Say("het wachtwoord van " + about +
        " is nog niet bewaard; geef het een keer in een terminal met: " + HowToGive());
    return 2;
  }

  // Declared before sync, so that it outlives the RootSync that is given a reference to it.
  std::atomic<bool> listening_over{false};
  RootSync sync(root_, RootSync::Class{server_, klas_, *password}, stop_, listening_over);
  mkdir((root_ / "klassync").c_str(), 0700);
  while (!sync.OnlySync()) {
    if (mode_ == Mode::kOnce) {
      Say("voor " + root_.string() + " loopt al een parade-sync; die houdt de klas bij");
      return 1;
    }
    // The other parade-sync may end, so the lasting modes keep trying for its place; a stop
    // meanwhile is a normal end.
    if (!Sleep(kRetrySeconds)) return 0;
  }

  // A password just given is tried before it is kept.
  const bool fresh = typed.has_value() || asked;
  for (;;) {
    const Result linked = sync.Link(fresh);
    if (linked.outcome == Outcome::kDone) break;
    if (linked.outcome == Outcome::kRefused) {
      // Only a password that came from the file is forgotten; a fresh one has not been written
      // yet.
      if (!fresh) ForgetPassword(file);
      Say(linked.message + (fresh ? ""
                                  : " Het bewaarde wachtwoord van " + about +
                                        " klopt niet meer en is vergeten; geef het opnieuw " +
                                        "in een terminal met: " + HowToGive()));
      return 1;
    }
    // Only an offline server leads here: a single round gives up at once, the other modes try
    // again every 5 seconds.
    Say(linked.message);
    if (mode_ == Mode::kOnce || !Sleep(kRetrySeconds)) return 1;
  }
  if (fresh) {
    try {
      KeepPassword(file, *password);
    } catch (const PasswordError& error) {
      // A password that cannot be kept costs only a message; this run goes on with the one in
      // memory.
      Say(error.what());
    }
  }

  if (mode_ == Mode::kOnce) {
    const Result result = sync.Round();
    const std::string waiting = Waiting(sync.Now());
    if (result.outcome != Outcome::kDone) {
      Say(result.message + (waiting.empty() ? "" : "; " + waiting));
      return 1;
    }
    Say(about + " bijgewerkt" + Notes(sync.Now()));
    return 0;
  }

  std::thread listener([&] {
    while (!stop_ && !listening_over) {
      if (sync.Listen(kListenWait).outcome == Outcome::kDone) continue;
      // Cut into tenths because Sleep watches stop_ alone, while listening_over must end this
      // pause too.
      for (int tenth = 0; tenth < 10 * kRetrySeconds && !listening_over; ++tenth) Sleep(0.1);
    }
  });
  std::string said;
  Result result = sync.Round();
  while (!stop_ && result.outcome != Outcome::kRefused) {
    const RootSync::Summary now = sync.Now();
    const std::string waiting = Waiting(now);
    const std::string line =
        (result.outcome == Outcome::kDone ? "verbonden met " + about
                                          : "offline (" + result.message + ")") +
        (waiting.empty() ? "" : "; " + waiting) + Notes(now);
    // Said only when it changes, or every tick would repeat the same line.
    if (line != said) Say(line);
    said = line;
    if (!Sleep(result.outcome == Outcome::kDone ? kTickSeconds : kRetrySeconds)) break;
    result = sync.Tick();
  }
  // Must come before the join: after a refusal stop_ may still be false, and the listener would go
  // on.
  listening_over = true;
  listener.join();
  if (result.outcome == Outcome::kRefused) {
    Say(result.message);
    return 1;
  }
  // What the last game wrote goes before the end, if the server takes it at once.
  sync.Finish();
  return 0;
}

}  // namespace parade::sync
