// The main program and the picture loader run in one process through the in-place launcher
// show the same screens and leave the same files as when each runs as a process of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "programs/program_table.h"
#include "shared/host/native/session_end.h"
#include "shared/host/settings_file.h"
#include "shared/machine/screen_image.h"
#include "shared/png/indexed_png.h"
#include "tests/main/main_run.h"
#include "tests/support/run_and_wait.h"

namespace parade::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTime = "1995-03-27 10:00:00";

// To the fair, stall 1 (no game 1 here: the interpreter says so and the welcome follows),
// once round again, back to the main menu.
const std::vector<std::string> kKeys = {"1", "1", "j", "space", "n", "1", "space", "n", "0"};

std::uint16_t KeyOf(const std::string& name) {
  return name == "space" ? ' ' : static_cast<unsigned char>(name[0]);
}

// The only programs of both runs: the main program and the loader.
std::vector<InPlaceProgram> MainAndLoader() {
  std::vector<InPlaceProgram> programs;
  for (const InPlaceProgram& program : ProgramTable()) {
    if (program.name() == "WDSPEL0" || program.name() == "WDPL0") programs.push_back(program);
  }
  return programs;
}

// Plays the keys as the harness does, one at each wait point, keeping the shown screen before
// each; at the wait point after the last key it keeps that screen and ends the session.
class Player {
 public:
  explicit Player(Console& console) : console_(console) {
    thread_ = std::thread([this] { Play(); });
  }
  ~Player() {
    stopping_ = true;
    console_.NotifyAll();
    thread_.join();
  }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  const std::vector<ScreenImage>& screens() const { return screens_; }

 private:
  void Play() {
    std::uint64_t handled = 0;
    std::size_t next = 0;
    while (!stopping_) {
      const std::uint64_t now = console_.AwaitWaitPoint(handled, std::chrono::milliseconds{20});
      if (now == handled) continue;
      handled = now;
      screens_.emplace_back();
      RenderShownScreen(console_, screens_.back());
      if (next == kKeys.size()) {
        EndSession(console_);
        return;
      }
      console_.PushKey(KeyOf(kKeys[next++]));
    }
  }

  Console& console_;
  std::vector<ScreenImage> screens_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files the programs keep in a root, by name below it.
std::vector<std::pair<std::string, std::string>> ProgramFiles(const fs::path& root) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* name :
       {"naam.dat", "werkplek/1/WDllnr.dat", "werkplek/1/WDllnr.id", "VOLID", "parade.ini"}) {
    if (fs::exists(root / name)) files.emplace_back(name, ReadFile(root / name));
  }
  for (const auto& entry : fs::directory_iterator(root / "data")) {
    files.emplace_back("data/" + entry.path().filename().string(), ReadFile(entry.path()));
  }
  std::sort(files.begin(), files.end());
  return files;
}

using InPlace = MainRun;

TEST_F(InPlace, FairLaunchAndLoaderInOneProcessShowAndLeaveWhatTheProcessesDo) {
  Write("naam.dat", NameRecords({"ANNA"}));
  Write("data/1.dat", ResultBytes(3, 20, 95, 2, 0, 1, 5, 5, 0, 'j'));
  const TemporaryRoot in_place_root;
  fs::copy(root(), in_place_root.path(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);

  // The native run: parade-play with the main program in a folder beside the loader alone.
  const fs::path programs = root() / "bin";
  fs::create_directories(programs);
  for (const char* program : {"WDSPEL0", "WDPL0"}) {
    fs::copy_file(fs::path(PARADE_PROGRAM_DIRECTORY) / program, programs / program);
  }
  std::string script;
  for (std::size_t k = 0; k < kKeys.size(); ++k) {
    script +=
        "shot " + (shots() / (std::to_string(k) + ".png")).string() + "\nkey " + kKeys[k] + "\n";
  }
  script += "shot " + (shots() / "end.png").string() + "\n";
  Write("script.txt", script);
  ASSERT_EQ(RunAndWait({PARADE_PLAY, "--root", root().string(), "--time", kTime, "--script",
                        (root() / "script.txt").string(), "--timeout", "60", "--",
                        (programs / "WDSPEL0").string()},
                       root() / "play.out", root() / "play.err"),
            0)
      << Read("play.err");

  // The in-place run on a copy of the same root.
  ConsoleOptions options;
  options.virtual_clock = true;
  options.start_time_us = LocalMicroseconds(kTime);
  options.scripted = true;
  options.fast_pacing = true;
  const std::unique_ptr<Console> console = Console::CreateInProcess(options);
  const std::vector<InPlaceProgram> table = MainAndLoader();
  InPlaceLauncher launcher(*console, in_place_root.path(), programs,
                           LoadSettings(in_place_root.path() / "parade.ini"), table);
  std::vector<ScreenImage> screens;
  {
    Player player(*console);
    EXPECT_THROW(launcher.Launch("WDSPEL0", {}, Platform::kStandardOutput), SessionEnded);
    screens = player.screens();
  }

  ASSERT_EQ(screens.size(), kKeys.size() + 1);
  for (std::size_t k = 0; k < screens.size(); ++k) {
    const std::string name = k == kKeys.size() ? "end" : std::to_string(k);
    EXPECT_TRUE(ReadIndexedPng(shots() / (name + ".png")) == screens[k])
        << "the screen before key " << k + 1 << " differs";
  }
  const auto native_files = ProgramFiles(root());
  EXPECT_EQ(ProgramFiles(in_place_root.path()), native_files);
  EXPECT_NE(std::find_if(native_files.begin(), native_files.end(),
                         [](const auto& file) { return file.first == "werkplek/1/WDllnr.dat"; }),
            native_files.end());
}

}  // namespace
}  // namespace parade::testing
