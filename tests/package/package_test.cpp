// The installed system as a school's technician meets it: installed into a folder of its own,
// started by its launcher from a fresh home, offered to the desktop's menu, and packaged for
// Debian.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "shared/png/indexed_png.h"
#include "tests/support/platform_fixture.h"
#include "tests/window/screen_comparison.h"
#include "tests/window/session_processes.h"

namespace parade::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool ToolInstalled(const std::string& tool) {
  return access(("/usr/bin/" + tool).c_str(), X_OK) == 0;
}

// Whether the process runs still, not yet ended and waiting to be reaped.
bool StillRunning(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t name_end = line.rfind(')');
  return name_end != std::string::npos && name_end + 2 < line.size() && line[name_end + 2] != 'Z';
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What a fresh account brings: a home of its own, no root named, no session running.
EnvironmentChanges FreshAccount(const fs::path& home) {
  return {{"HOME", home.string()},           {"PARADE_ROOT", std::nullopt},
          {"PARADE_CONSOLE", std::nullopt},  {"DISPLAY", std::nullopt},
          {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"}};
}

// Every picture, data/, VOLID and parade.ini: a root the programs can run on.
void ExpectRootMade(const fs::path& root) {
  for (int number = 1; number <= 24; ++number) {
    const fs::path picture = root / "pictures" / ("WDPLB" + std::to_string(number) + ".EXE");
    EXPECT_TRUE(fs::is_regular_file(picture)) << picture;
  }
  EXPECT_TRUE(fs::is_directory(root / "data")) << root;
  EXPECT_TRUE(fs::is_regular_file(root / "VOLID")) << root;
  EXPECT_TRUE(fs::is_regular_file(root / "parade.ini")) << root;
}

// A failed test must not leave the session running.
struct EndSession {
  fs::path root;
  ~EndSession() {
    for (const pid_t pid : SessionProcesses(root)) kill(pid, SIGKILL);
  }
};

class PackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ToolRun install =
        RunTool({PARADE_CMAKE, "--install", PARADE_BUILD_DIRECTORY, "--prefix", Prefix().string()},
                {}, 60s);
    ASSERT_EQ(install.status, 0) << install.output;
  }

  fs::path Prefix() const { return scratch_.path() / "stage" / "usr"; }
  fs::path Launcher() const { return Prefix() / "bin" / "wimpelparade"; }

  TemporaryRoot scratch_;
};

TEST_F(PackageTest, LauncherMakesTheRootWherePupilsWillWork) {
  struct Case {
    const char* account;
    std::optional<std::string> parade_root;  // relative to the scratch folder
    std::string root;                        // where it must be made
  };
  const Case cases[] = {
      {"plain", std::nullopt, "plain/Parade"},
      {"empty-variable", "", "empty-variable/Parade"},
      {"own-root", "school/groep7", "school/groep7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    const fs::path home = scratch_.path() / c.account;
    fs::create_directories(home);
    EnvironmentChanges account = FreshAccount(home);
    if (c.parade_root) {
      account["PARADE_ROOT"] =
          c.parade_root->empty() ? "" : (scratch_.path() / *c.parade_root).string();
    }
    // Without a display the main program stops at once, saying why, after the root is made.
    const ToolRun run = RunTool({Launcher().string()}, account, 60s);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("geen beeldscherm gevonden"), std::string::npos) << run.output;
    ExpectRootMade(scratch_.path() / c.root);
    if (c.parade_root && !c.parade_root->empty()) {
      EXPECT_FALSE(fs::exists(home / "Parade"));
    }
  }
}

// Linking is for a root with a class server; the launcher says what to set where.
TEST_F(PackageTest, LinkingARootWithoutAClassServerSaysWhatToSet) {
  const fs::path home = scratch_.path() / "home";
  fs::create_directories(home);
  const ToolRun run = RunTool({Launcher().string(), "--koppelen"}, FreshAccount(home), 60s);
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("staat geen klasserver; zet daar klasserver en klas"),
            std::string::npos)
      << run.output;
  ExpectRootMade(home / "Parade");
}

// The main menu follows the opening, which takes its time at the period's pace.
void ExpectMainMenu(VirtualDisplay& display, const std::string& window) {
  const ScreenImage golden = ReadIndexedPng(PARADE_GOLDEN_MAIN_MENU);
  Comparison comparison;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  do {
    std::this_thread::sleep_for(250ms);
    if (const std::optional<Screenshot> shot = TakeScreenshot(display, window)) {
      comparison = CompareWithGolden(*shot, golden);
    }
  } while ((comparison.compared == 0 || comparison.different > 0) &&
           std::chrono::steady_clock::now() < deadline);
  ASSERT_GT(comparison.compared, kScreenWidth * kScreenHeight / 2);
  EXPECT_EQ(comparison.different, 0) << comparison.first_difference;
}

// 0 stops; the farewell waits for a key, and keys typed before it asks are dropped.
void StopAtMainMenu(VirtualDisplay& display, const std::string& window, pid_t launcher) {
  display.PressKeys(window, {"0"});
  for (int attempt = 0; attempt < 40 && StillRunning(launcher); ++attempt) {
    std::this_thread::sleep_for(500ms);
    display.PressKeys(window, {"space"});
  }
  EXPECT_EQ(AwaitExit(launcher, 10s), 0);
}

TEST_F(PackageTest, InstalledLauncherShowsTheMainMenuToAFreshAccount) {
  if (!VirtualDisplay::Installed()) GTEST_SKIP() << "Xvfb, xdotool, ImageMagick or xprop missing";
  VirtualDisplay display;
  ASSERT_TRUE(display.running()) << "Xvfb did not start";
  const fs::path home = scratch_.path() / "home";
  fs::create_directories(home);
  EnvironmentChanges account = FreshAccount(home);
  account.merge(display.Environment());
  account["DISPLAY"] = display.name();
  const fs::path root = home / "Parade";
  const pid_t launcher = Start({Launcher().string()}, account, scratch_.path() / "errors.txt");
  ASSERT_NE(launcher, 0);
  const EndSession end_session{root};

  const std::optional<std::string> window = display.FindWindow("parade-screen", 30s);
  ASSERT_TRUE(window) << "no window appeared; " << ReadText(scratch_.path() / "errors.txt");
  ExpectRootMade(root);

  ExpectMainMenu(display, *window);
  StopAtMainMenu(display, *window, launcher);
}

// The process's name as the kernel has it ("" when it is gone).
std::string ProcessName(pid_t pid) {
  std::string name = ReadText("/proc/" + std::to_string(pid) + "/comm");
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

bool SyncRunsFor(const fs::path& root) {
  for (const pid_t pid : SessionProcesses(root)) {
    if (ProcessName(pid) == "parade-sync") return true;
  }
  return false;
}

TEST_F(PackageTest, WithAClassServerTheLauncherSyncsBesideTheSessionAndEndsItWithIt) {
  if (!VirtualDisplay::Installed()) GTEST_SKIP() << "Xvfb, xdotool, ImageMagick or xprop missing";
  VirtualDisplay display;
  ASSERT_TRUE(display.running()) << "Xvfb did not start";
  const fs::path home = scratch_.path() / "home";
  const fs::path root = home / "Parade";
  fs::create_directories(root);
  // A server that cannot be reached: parade-sync waits for it while the pupils play.
  std::ofstream(root / "parade.ini") << "[parade]\nklasserver = http://127.0.0.1:9\nklas = g7\n";
  const fs::path kept = home / ".config/wimpelparade/klassen/g7@127.0.0.1:9";
  fs::create_directories(kept.parent_path());
  std::ofstream(kept) << "abcd-efgh-jkmn-pqrs\n";
  fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
  EnvironmentChanges account = FreshAccount(home);
  account.merge(display.Environment());
  account["DISPLAY"] = display.name();
  const pid_t launcher = Start({Launcher().string()}, account, scratch_.path() / "errors.txt");
  ASSERT_NE(launcher, 0);
  const EndSession end_session{root};

  const std::optional<std::string> window = display.FindWindow("parade-screen", 30s);
  ASSERT_TRUE(window) << "no window appeared; " << ReadText(scratch_.path() / "errors.txt");
  bool syncing = false;
  for (int attempt = 0; attempt < 100 && !syncing; ++attempt) {
    syncing = SyncRunsFor(root);
    if (!syncing) std::this_thread::sleep_for(100ms);
  }
  EXPECT_TRUE(syncing) << ReadText(scratch_.path() / "errors.txt");

  ExpectMainMenu(display, *window);
  StopAtMainMenu(display, *window, launcher);
  bool gone = false;
  for (int attempt = 0; attempt < 100 && !gone; ++attempt) {
    gone = SessionProcesses(root).empty();
    if (!gone) std::this_thread::sleep_for(100ms);
  }
  EXPECT_TRUE(gone) << "left running: " << SessionProcesses(root).size() << " processes";
}

TEST_F(PackageTest, DesktopEntriesAreValid) {
  if (!ToolInstalled("desktop-file-validate")) GTEST_SKIP() << "desktop-file-utils missing";
  for (const char* name : {PARADE_APP_ID ".desktop", PARADE_APP_ID ".Rapport.desktop"}) {
    const fs::path entry = Prefix() / "share/applications" / name;
    const ToolRun run = RunTool({"desktop-file-validate", entry.string()}, {}, 30s);
    EXPECT_EQ(run.status, 0) << name << ": " << run.output;
    // desktop-file-validate passes hints with status 0; a hint is a flaw all the same.
    EXPECT_EQ(run.output, "") << name;
  }
}

TEST_F(PackageTest, AppStreamMetadataIsValidAndNamesThisVersion) {
  if (!ToolInstalled("appstreamcli")) GTEST_SKIP() << "appstream missing";
  const fs::path metadata = Prefix() / "share/metainfo" / (PARADE_APP_ID ".metainfo.xml");
  // Without the network: the screenshot's address is not reachable before publishing.
  const ToolRun run = RunTool({"appstreamcli", "validate", "--no-net", metadata.string()}, {}, 60s);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(ReadText(metadata).find("<release version=\"" PARADE_VERSION "\""), std::string::npos)
      << "the newest release in the metadata is not " PARADE_VERSION;
  // What a software centre shows and filters by: who made it, where it lives, that it cannot do
  // without a keyboard, and for whom its content is fit.
  for (const char* element : {"<developer id=", "<developer_name>", "<url type=\"homepage\">",
                              "<control>keyboard</control>", "<content_rating type=\"oars-1.1\""}) {
    EXPECT_NE(ReadText(metadata).find(element), std::string::npos) << element;
  }
}

// The manual page in Dutch, as the program speaks, and in English beside it: each tells the
// options, where the code key is set, and the printer's settings.
TEST_F(PackageTest, ManualPagesInDutchAndEnglishTellTheOptionsAndSettings) {
  if (!ToolInstalled("man")) GTEST_SKIP() << "man-db missing";
  for (const char* page :
       {"share/man/nl/man1/wimpelparade.1.gz", "share/man/man1/wimpelparade.1.gz"}) {
    SCOPED_TRACE(page);
    const ToolRun run = RunTool({"man", "--warnings", "-l", (Prefix() / page).string()},
                                {{"MANWIDTH", "80"}, {"LC_ALL", "C.UTF-8"}}, 30s);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("warning"), std::string::npos) << run.output;
    for (const char* text : {"--rapport", "code_key", "W", "printer", "pdf",
                             "lp:", "file:", "PARADE_ROOT", "PARADE_VERBOSE"}) {
      EXPECT_NE(run.output.find(text), std::string::npos) << text;
    }
  }
}

TEST_F(PackageTest, DebianPackagePassesLintianAndNeedsNoBuildTools) {
  for (const char* tool : {"lintian", "dpkg-deb", "dpkg-shlibdeps"}) {
    if (!ToolInstalled(tool)) GTEST_SKIP() << tool << " missing";
  }
  const fs::path output = scratch_.path() / "deb";
  const ToolRun pack = RunTool({PARADE_CPACK, "-G", "DEB", "--config",
                                PARADE_BUILD_DIRECTORY "/CPackConfig.cmake", "-B", output.string()},
                               {}, 180s);
  ASSERT_EQ(pack.status, 0) << pack.output;
  fs::path package;
  for (const fs::directory_entry& entry : fs::directory_iterator(output)) {
    if (entry.path().filename().string().starts_with("wimpelparade_" PARADE_VERSION "_") &&
        entry.path().extension() == ".deb") {
      package = entry.path();
    }
  }
  ASSERT_FALSE(package.empty()) << pack.output;

  // As a Debian maintainer checks it: every tag down to the pedantic ones, the hardening and
  // the stripping among them; only the overrides of packaging/lintian-overrides, each with its
  // reason, are let through. A build without Debian's hardening flags (the clang build) is
  // checked for all but those.
  std::vector<std::string> command{"lintian", "--pedantic", "--display-info", "--fail-on",
                                   "error,warning,info,pedantic"};
  if (!PARADE_HARDENED) {
    command.insert(command.end(),
                   {"--suppress-tags",
                    "hardening-no-fortify-functions,hardening-no-bindnow,hardening-no-relro"});
  }
  command.push_back(package.string());
  const ToolRun lintian = RunTool(command, {}, 180s);
  EXPECT_EQ(lintian.status, 0) << lintian.output;
  for (const char* tag : {"E: ", "W: ", "I: ", "P: "}) {
    EXPECT_EQ(("\n" + lintian.output).find(std::string("\n") + tag), std::string::npos)
        << lintian.output;
  }

  const std::string depends = Output({"dpkg-deb", "--field", package.string(), "Depends"}, {});
  // inih is linked in from its archive, so it is no dependency of the package.
  for (const char* needed : {"libsdl2-2.0-0", "libespeak-ng1", "libcairo2", "fonts-dejavu-core"}) {
    EXPECT_NE(depends.find(needed), std::string::npos) << needed << " missing in " << depends;
  }
  // The pictures come made, the tests stay at home.
  for (const char* build_tool : {"-dev", "librsvg", "gtest", "gmock", "xvfb", "xdotool",
                                 "imagemagick", "netpbm", "poppler", "cmake", "clang"}) {
    EXPECT_EQ(depends.find(build_tool), std::string::npos) << build_tool << " in " << depends;
  }

  const std::string contents = Output({"dpkg-deb", "--contents", package.string()}, {});
  for (const char* file :
       {"./usr/bin/wimpelparade", "./usr/share/wimpelparade/pictures/WDPLB24.EXE",
        "./usr/share/man/man1/wimpelparade.1.gz", "./usr/share/man/nl/man1/wimpelparade.1.gz"}) {
    EXPECT_NE(contents.find(std::string(file) + "\n"), std::string::npos) << file;
  }
  for (const char* program :
       {"WDSPEL0", "WDSPEL1", "WDSPEL2", "WDSPEL3", "WDSPEL4", "WDSPEL5", "WDSPEL6", "WDSPEL7",
        "WDPL0", "parade-screen", "parade-setup", "parade-pdf"}) {
    EXPECT_NE(contents.find("./usr/lib/wimpelparade/" + std::string(program) + "\n"),
              std::string::npos)
        << program;
  }
  for (const char* tool : {"parade-play", "picture-maker", "KEYPROBE", "_test"}) {
    EXPECT_EQ(contents.find(tool), std::string::npos) << tool << " is in the package";
  }
}

}  // namespace
}  // namespace parade::testing
