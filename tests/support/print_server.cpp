/*
 * Runs a private CUPS scheduler in a temporary folder and collects what its queues print. The
 * constructor lays out the folder, points this process's environment at the socket, starts the
 * scheduler and polls until it answers; if that fails, scheduler_ stays or becomes 0. The
 * environment has to be set before lpstat and lpadmin run, since they inherit it, and the
 * destructor puts it back. AddQueue makes a job folder for the queue, the backend fills it, and
 * AwaitJob polls it.
 */
#include "tests/support/print_server.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/run_and_wait.h"

extern char** environ;

namespace parade::testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The printer of every queue: it keeps each job in a folder of its own, named by the job's
// number once the whole job is in it.
constexpr const char* kKeepBackend = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct keep "Unknown" "Keeps each job"'; exit 0; fi
job="${DEVICE_URI#keep:}/$1"
mkdir "$job.part" || exit 1
printf '%s' "$3" > "$job.part/title"
printf '%s' "$CONTENT_TYPE" > "$job.part/format"
if [ -n "$6" ]; then cat "$6"; else cat; fi > "$job.part/document" || exit 1
mv "$job.part" "$job"
)";

bool OnPath(const std::string& program) {
  for (const std::string folder : {"/usr/sbin", "/usr/bin", "/sbin", "/bin"}) {
    if (access((fs::path(folder) / program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// A file that cannot be opened reads as empty text, so Log also works before the scheduler has
// written anything.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// Hands the folder and all in it to the scheduler's user, when that is not us.
void HandOver(const fs::path& folder) {
  // Without root the scheduler runs as the user who made the files, and nothing has to change
  // hands.
  if (geteuid() != 0) return;
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) return;
  // A file it cannot have shows in the scheduler's log.
  std::vector<fs::path> paths{folder};
  for (const auto& entry : fs::recursive_directory_iterator(folder)) paths.push_back(entry.path());
  for (const fs::path& path : paths) {
    // lchown changes a link itself and not its target, so the links in serverbin leave the
    // machine's own CUPS files alone.
    [[maybe_unused]] const int ignored = lchown(path.c_str(), nobody->pw_uid, nobody->pw_gid);
  }
}

}  // namespace

bool PrintServer::Installed() {
  return OnPath("cupsd") && OnPath("lpadmin") && OnPath("lp") && OnPath("lpstat") &&
         OnPath("setpriv");
}

PrintServer::PrintServer() {
  std::string pattern = "/tmp/parade-cups-XXXXXX";
  // With folder_ empty and scheduler_ 0 the destructor has nothing to stop, restore or remove.
  if (mkdtemp(pattern.data()) == nullptr) return;
  folder_ = pattern;
  for (const char* sub : {"etc", "spool", "tmp", "cache", "run", "log", "jobs", "client", "home",
                          "serverbin/backend", "serverbin/filter"}) {
    fs::create_directories(folder_ / sub);
  }
  // ServerBin points at our folder so that the scheduler finds the keep backend there; the helpers
  // CUPS looks for in the same place are linked in where the machine has them.
  for (const char* part : {"daemon", "notifier"}) {
    if (fs::exists(fs::path("/usr/lib/cups") / part)) {
      fs::create_directory_symlink(fs::path("/usr/lib/cups") / part, folder_ / "serverbin" / part);
    }
  }
  const fs::path backend = folder_ / "serverbin/backend/keep";
  WriteFile(backend, kKeepBackend);
  // A script needs the read right besides the execute right, because the shell that runs it opens
  // the file itself.
  fs::permissions(backend, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  const std::string socket = (folder_ / "run/cups.sock").string();
  WriteFile(folder_ / "etc/cupsd.conf",
            "Listen " + socket +
                "\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                "  </Limit>\n</Policy>\n");
  const std::string f = folder_.string();
  // ErrorLog has to stay the path that Log reads.
  WriteFile(folder_ / "etc/cups-files.conf",
            "ServerRoot " + f + "/etc\nServerBin " + f + "/serverbin\nRequestRoot " + f +
                "/spool\nTempDir " + f + "/tmp\nCacheDir " + f + "/cache\nStateDir " + f +
                "/run\nErrorLog " + f + "/log/error_log\nAccessLog " + f +
                "/log/access_log\nPageLog " + f + "/log/page_log\nPrintcap " + f +
                "/run/printcap\n");
  // This comes after the last file is written and before the scheduler starts; a file made later
  // needs a HandOver of its own, as in AddQueue.
  HandOver(folder_);

  // The clients: this server, no settings file or default of the machine or of the user.
  const std::map<std::string, std::optional<std::string>> environment = {
      {"CUPS_SERVER", socket},
      {"CUPS_SERVERROOT", (folder_ / "client").string()},
      {"HOME", (folder_ / "home").string()},
      {"LPDEST", std::nullopt},
      {"PRINTER", std::nullopt}};
  for (const auto& [name, value] : environment) {
    const char* old = std::getenv(name.c_str());
    // An empty optional marks a variable that was not set, so that the destructor unsets it again
    // instead of leaving it as an empty string.
    saved_environment_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

  std::vector<std::string> command = {
      "cupsd", "-f", "-c", f + "/etc/cupsd.conf", "-s", f + "/etc/cups-files.conf"};
  // setpriv changes the user and then becomes cupsd under the same process number, so scheduler_
  // is the scheduler's own number for signals and waitpid.
  if (geteuid() == 0) {
    command.insert(command.begin(),
                   {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"});
  }
  std::vector<char*> argv;
  // The pointers lead into the strings of command, which must not change from here until the
  // spawn.
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string output = f + "/scheduler-output.txt";
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT, 0644);
  // The order counts: standard error copies standard output, which must already be the file by
  // then.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return;
  scheduler_ = pid;
  // Running once lpstat finds it.
  const fs::path answer = folder_ / "lpstat.txt";
  // 200 attempts with 50 ms between them give the scheduler about ten seconds, besides the time
  // lpstat itself takes.
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (fs::exists(socket) && RunAndWait({"lpstat", "-r"}, answer, "/dev/null") == 0 &&
        ReadFile(answer).starts_with("scheduler is running")) {
      return;
    }
    int status = 0;
    if (waitpid(scheduler_, &status, WNOHANG) == scheduler_) break;
    std::this_thread::sleep_for(50ms);
  }
  kill(scheduler_, SIGKILL);
  waitpid(scheduler_, nullptr, 0);
  // Makes running() false and keeps the destructor from signalling a process that is gone.
  scheduler_ = 0;
}

PrintServer::~PrintServer() {
  if (scheduler_ != 0) {
    kill(scheduler_, SIGTERM);
    // The scheduler must have ended before its folder is removed, since it keeps its logs and
    // spool there.
    waitpid(scheduler_, nullptr, 0);
  }
  for (const auto& [name, value] : saved_environment_) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

std::string PrintServer::Log() const {
  return ReadFile(folder_ / "scheduler-output.txt") + ReadFile(folder_ / "log/error_log");
}

bool PrintServer::Admin(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {"lpadmin"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunAndWait(command, folder_ / "lpadmin.txt", folder_ / "lpadmin.txt") == 0;
}

bool PrintServer::AddQueue(const std::string& name, bool make_default) {
  const fs::path jobs = folder_ / "jobs" / name;
  fs::create_directories(jobs);
  // The folder is new since the constructor's HandOver; if it stayed root's, the backend could not
  // make job folders in it.
  HandOver(jobs);
  // After -p, -E enables the queue and lets it accept jobs; before it, the same letter would ask
  // for encryption. The scheme "keep" names the backend file, and the backend strips it from the
  // URI to get the folder.
  if (!Admin({"-p", name, "-E", "-v", "keep:" + jobs.string()})) return false;
  return !make_default || Admin({"-d", name});
}

bool PrintServer::RemoveQueue(const std::string& name) {
  return Admin({"-x", name});
}

std::optional<PrintServer::Job> PrintServer::AwaitJob(const std::string& queue,
                                                      std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  const fs::path jobs = folder_ / "jobs" / queue;
  for (;;) {
    // Held as numbers, so that job 9 comes before job 10, which names in text order would not
    // give.
    std::set<int> printed;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(jobs, error)) {
      const std::string name = entry.path().filename().string();
      // A folder still called NUMBER.part fails this test, so a job is seen only after the
      // backend's final mv, when all its files are there.
      if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos) {
        printed.insert(std::stoi(name));
      }
    }
    // A queue not asked before starts at 0, below the first job number. With 3 taken and folders
    // 3, 5 and 8 present, this gives 5; gaps are normal, because the queues share one numbering.
    const auto next = printed.upper_bound(jobs_taken_[queue]);
    if (next != printed.end()) {
      jobs_taken_[queue] = *next;
      const fs::path job = jobs / std::to_string(*next);
      return Job{ReadFile(job / "title"), ReadFile(job / "format"), ReadFile(job / "document")};
    }
    // Tested after the look into the folder, so even a timeout of zero finds a job that is already
    // there.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(20ms);
  }
}

}  // namespace parade::testing
