// The teacher's first start of parade-sync on a terminal: the class's password is asked there,
// not shown while it is typed, and kept for this user alone.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "tests/klasserver/class_server.h"
#include "tests/support/platform_fixture.h"
#include "tests/window/session_processes.h"

namespace parade::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A program on a terminal of its own, as a teacher's terminal window runs it.
class OnATerminal {
 public:
  OnATerminal(const std::vector<std::string>& arguments, const EnvironmentChanges& changes) {
    child_ = forkpty(&terminal_, nullptr, nullptr, nullptr);
    if (child_ != 0) return;
    for (const auto& [name, value] : changes) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  ~OnATerminal() {
    if (child_ > 0 && !exited_) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    if (terminal_ >= 0) close(terminal_);
  }

  bool started() const { return child_ > 0; }

  // Reads what the terminal shows until it holds `text`, or the time is up.
  bool AwaitShown(const std::string& text, std::chrono::seconds within = 30s) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (shown_.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline || !ReadSome()) return false;
    }
    return true;
  }

  void Type(const std::string& keys) {
    ASSERT_EQ(write(terminal_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  // Its exit status once it has ended and all it showed is read; -1 when it did not end.
  int AwaitExit(std::chrono::seconds within = 60s) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (ReadSome() && std::chrono::steady_clock::now() < deadline) {
    }
    int status = 0;
    while (waitpid(child_, &status, WNOHANG) != child_) {
      if (std::chrono::steady_clock::now() > deadline) return -1;
      std::this_thread::sleep_for(10ms);
    }
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const std::string& shown() const { return shown_; }

 private:
  // False once the program has closed its terminal.
  bool ReadSome() {
    pollfd ready{terminal_, POLLIN, 0};
    if (poll(&ready, 1, 100) <= 0) return true;
    char buffer[512];
    const ssize_t count = read(terminal_, buffer, sizeof buffer);
    if (count <= 0) return false;
    shown_.append(buffer, static_cast<std::size_t>(count));
    return true;
  }

  pid_t child_ = -1;
  int terminal_ = -1;
  bool exited_ = false;
  std::string shown_;
};

TEST(PasswordPrompt, AskedOnTheTerminalNotShownAndKeptForThisUserAlone) {
  ClassServer server({"groep8"}, 4);
  TemporaryRoot scratch;
  const fs::path root = scratch.path() / "Parade";
  ASSERT_EQ(RunTool({ProgramPath("parade-setup").string(), root.string()}, {}, 60s).status, 0);
  const std::string address = "http://127.0.0.1:" + std::to_string(server.port());
  std::ofstream(root / "parade.ini") << "[parade]\nklasserver = " << address << "\nklas = groep8\n";
  const fs::path config = scratch.path() / "config";
  const EnvironmentChanges environment = {{"XDG_CONFIG_HOME", config.string()}};

  const std::string& password = server.password("groep8");
  OnATerminal sync({ProgramPath("parade-sync").string(), "--eenmalig", root.string()}, environment);
  ASSERT_TRUE(sync.started());
  ASSERT_TRUE(sync.AwaitShown("Wachtwoord van klas groep8 op " + address + ": ")) << sync.shown();
  sync.Type(password + "\n");
  EXPECT_EQ(sync.AwaitExit(), 0) << sync.shown();
  EXPECT_NE(sync.shown().find("bijgewerkt"), std::string::npos) << sync.shown();
  EXPECT_EQ(sync.shown().find(password), std::string::npos) << "the password was shown";

  const fs::path kept =
      config / "wimpelparade/klassen" / ("groep8@127.0.0.1:" + std::to_string(server.port()));
  struct stat status {};
  ASSERT_EQ(stat(kept.c_str(), &status), 0) << kept;
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_EQ(status.st_uid, geteuid());

  // The next start asks nothing: the kept password serves.
  OnATerminal again({ProgramPath("parade-sync").string(), "--eenmalig", root.string()},
                    environment);
  ASSERT_TRUE(again.started());
  EXPECT_EQ(again.AwaitExit(), 0) << again.shown();
  EXPECT_EQ(again.shown().find("Wachtwoord van"), std::string::npos) << again.shown();
}

}  // namespace
}  // namespace parade::testing
