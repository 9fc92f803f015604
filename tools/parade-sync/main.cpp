// parade-sync ROOT: the root's class on the school's class server (parade-klasserver), beside
// the sessions that play on it. What the programs write goes to the server as the class's
// events, and the class's events come back as the root's naam.dat, data/N.dat and data/N.log.
//
//   parade-sync [--wachtwoord-stdin] ROOT    runs until it is ended (Ctrl-C, SIGTERM)
//   parade-sync --eenmalig [--wachtwoord-stdin] ROOT    syncs once and ends
//   parade-sync --sessie PID ROOT            as the launcher starts it: ends with process PID
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "shared/host/settings_file.h"
#include "tools/parade-sync/server_client.h"
#include "tools/parade-sync/sync_run.h"

namespace parade::sync {
namespace {

constexpr const char* kUsage =
    "gebruik: parade-sync [--eenmalig] [--wachtwoord-stdin] MAP\n"
    "  deelt de namen en uitslagen van MAP met de klasserver en de klas uit MAP/parade.ini\n"
    "  (klasserver, klas); het wachtwoord van de klas wordt de eerste keer gevraagd\n"
    "  --eenmalig          een keer bijwerken en stoppen\n"
    "  --wachtwoord-stdin  het wachtwoord van de eerste regel van de invoer, niet van het scherm\n";

struct Options {
  bool once = false;
  bool password_from_input = false;
  pid_t session = 0;
  std::string root;
};

std::atomic<bool> stop{false};

void Stop(int) {
  stop = true;
}

void StopOnSignals() {
  struct sigaction action {};
  action.sa_handler = Stop;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP})
    sigaction(signal_number, &action, nullptr);
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--eenmalig") {
      options.once = true;
    } else if (argument == "--wachtwoord-stdin") {
      options.password_from_input = true;
    } else if (argument == "--sessie" && i + 1 < argc) {
      options.session = static_cast<pid_t>(std::atol(argv[++i]));
      if (options.session <= 1) return false;
    } else if (argument.empty() || argument.front() == '-' || !options.root.empty()) {
      return false;
    } else {
      options.root = argument;
    }
  }
  return !options.root.empty() && !(options.session != 0 && options.once);
}

std::optional<std::string> PasswordFromInput() {
  std::string line;
  for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
    line += static_cast<char>(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty()) return std::nullopt;
  return line;
}

int Run(const Options& options) {
  Settings settings;
  try {
    settings = LoadSettings(std::filesystem::path(options.root) / "parade.ini");
  } catch (const SettingsError& error) {
    std::fprintf(stderr, "parade-sync: %s\n", error.what());
    return 2;
  }
  if (settings.class_server.empty()) {
    // The launcher starts it for every session; a root without a class server has none.
    if (options.session != 0) return 0;
    std::fprintf(stderr,
                 "parade-sync: in %s/parade.ini staat geen klasserver; zet daar klasserver en "
                 "klas\n",
                 options.root.c_str());
    return 2;
  }
  SyncRun::Mode mode = SyncRun::Mode::kUntilStopped;
  if (options.once) mode = SyncRun::Mode::kOnce;
  if (options.session != 0) mode = SyncRun::Mode::kSession;
  std::optional<std::string> typed;
  if (options.password_from_input) {
    typed = PasswordFromInput();
    if (!typed) {
      std::fprintf(stderr, "parade-sync: er kwam geen wachtwoord op de invoer\n");
      return 2;
    }
  }
  return SyncRun(options.root, settings, mode, stop).Run(typed);
}

}  // namespace
}  // namespace parade::sync

int main(int argc, char** argv) {
  using namespace parade::sync;
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  StopOnSignals();
  if (options.session != 0) {
    // Ends with the session's main program, which the launcher became, however it ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != options.session) return 0;
  }
  if (!StartHttp()) {
    std::fputs("parade-sync: libcurl kan niet starten\n", stderr);
    return 1;
  }
  return Run(options);
}
