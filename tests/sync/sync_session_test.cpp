// A classroom PC's session in its window and parade-sync beside it, in a class with another
// device: the register's changes from the other device wait while the session is beyond its
// main menu, and come in once it is back there; results come in at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "shared/machine/root_locks.h"
#include "tests/klasserver/class_server.h"
#include "tests/klasserver/device.h"
#include "tests/support/platform_fixture.h"
#include "tests/window/session_processes.h"

namespace parade::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kRecord("\x03\x02\x1a\x05\x10\x01\x05\x04\x01j", 10);

// Whether a program holds the byte of the root's lock file, as the kernel's locks show it.
bool Held(const fs::path& root, long byte) {
  const int descriptor = open((root / "parade.lck").c_str(), O_RDWR | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  range.l_start = byte;
  range.l_len = 1;
  const bool held = fcntl(descriptor, F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
  close(descriptor);
  return held;
}

// Waits until the check holds; false when it did not within the time.
template <typename Check>
bool Eventually(Check check, std::chrono::seconds within = 30s) {
  const auto deadline = std::chrono::steady_clock::now() + within;
  while (!check()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

std::vector<std::string> Names(const fs::path& root) {
  std::ifstream in(root / "naam.dat", std::ios::binary);
  return RegisterNames(std::string(std::istreambuf_iterator<char>(in), {}));
}

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SyncSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!VirtualDisplay::Installed()) GTEST_SKIP() << "Xvfb, xdotool, ImageMagick or xprop missing";
    display_ = std::make_unique<VirtualDisplay>();
    ASSERT_TRUE(display_->running()) << "Xvfb did not start";
    server_ = std::make_unique<ClassServer>(std::vector<std::string>{"groep3"}, 8);
    ASSERT_EQ(RunTool({ProgramPath("parade-setup").string(), root().string()}, {}, 60s).status, 0);
    std::ofstream(root() / "parade.ini")
        << "[parade]\npacing = fast\nklasserver = http://127.0.0.1:" << server_->port()
        << "\nklas = groep3\n";
  }

  void TearDown() override {
    for (const pid_t pid : SessionProcesses(root())) kill(pid, SIGKILL);
  }

  fs::path root() const { return scratch_.path() / "Parade"; }

  EnvironmentChanges Environment() const {
    EnvironmentChanges environment = display_->Environment();
    environment["PARADE_ROOT"] = root().string();
    environment["PARADE_CONSOLE"] = std::nullopt;
    environment["SDL_AUDIODRIVER"] = "dummy";
    environment["XDG_CONFIG_HOME"] = (scratch_.path() / "config").string();
    return environment;
  }

  // parade-sync --eenmalig, with the class's password on its input the first time.
  ToolRun SyncOnce(bool with_password = false) {
    const std::string sync = ProgramPath("parade-sync").string();
    if (!with_password) return RunTool({sync, "--eenmalig", root().string()}, Environment(), 60s);
    return RunTool(
        {"sh", "-c", "printf '%s\\n' \"$0\" | exec \"$1\" --eenmalig --wachtwoord-stdin \"$2\"",
         server_->password("groep3"), sync, root().string()},
        Environment(), 60s);
  }

  TemporaryRoot scratch_;
  std::unique_ptr<VirtualDisplay> display_;
  std::unique_ptr<ClassServer> server_;
};

TEST_F(SyncSession, TheRegistersChangesWaitForTheMainMenuAndResultsDoNot) {
  Device other(server_->port());
  ASSERT_EQ(other.SignIn("groep3", server_->password("groep3")), 200);
  other.AddPupil("ANNA");
  other.AddPupil("BERT");
  ASSERT_TRUE(other.Sync()) << other.failure();
  const ToolRun joined = SyncOnce(true);
  ASSERT_EQ(joined.status, 0) << joined.output;
  ASSERT_EQ(Names(root()), (std::vector<std::string>{"ANNA", "BERT"}));

  const pid_t session = Start({ProgramPath("WDSPEL0").string()}, Environment());
  const std::optional<std::string> window = display_->FindWindow("parade-screen", 30s);
  ASSERT_TRUE(window) << "no window appeared";
  const auto in_use = [&] { return Held(root(), RootLocks::kRegisterUseByte); };
  // Held from the start, let go once the main menu waits for a choice.
  ASSERT_TRUE(Eventually([&] { return !in_use(); })) << "the main menu never came";

  // Into the teacher menu: the register is in the teacher's hands.
  display_->PressKeys(*window, {"2"});
  ASSERT_TRUE(Eventually(in_use));
  std::this_thread::sleep_for(300ms);
  display_->PressKeys(*window, {"W"});
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(in_use()) << "not in the teacher menu";

  // A result of a pupil whose number stays comes in at once.
  other.Play(1, kRecord);
  ASSERT_TRUE(other.Sync()) << other.failure();
  const ToolRun result = SyncOnce();
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(FileText(root() / "data/1.dat"), kRecord);

  // A deletion, which moves BERT up, waits.
  other.DeletePupil(1);
  ASSERT_TRUE(other.Sync()) << other.failure();
  const ToolRun beyond = SyncOnce();
  ASSERT_EQ(beyond.status, 0) << beyond.output;
  EXPECT_EQ(Names(root()), (std::vector<std::string>{"ANNA", "BERT"}));
  EXPECT_EQ(FileText(root() / "data/1.dat"), kRecord);

  // Back at the main menu it comes in.
  display_->PressKeys(*window, {"0"});
  ASSERT_TRUE(Eventually([&] { return !in_use(); }));
  const ToolRun back = SyncOnce();
  ASSERT_EQ(back.status, 0) << back.output;
  EXPECT_EQ(Names(root()), (std::vector<std::string>{"BERT"}));
  EXPECT_EQ(FileText(root() / "data/1.dat"), "");
  EXPECT_FALSE(fs::exists(root() / "data/2.dat"));
  EXPECT_EQ(classlog::ReadClassFiles(root()), other.Files());

  // 0 stops; the farewell waits for a key.
  display_->PressKeys(*window, {"0"});
  std::this_thread::sleep_for(1s);
  display_->PressKeys(*window, {"space"});
  EXPECT_EQ(AwaitExit(session, 20s), 0);
}

}  // namespace
}  // namespace parade::testing
