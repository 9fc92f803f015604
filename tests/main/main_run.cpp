/*
 * Sets up a throwaway root, plays a key script against the main program under the harness, and
 * holds the shots it leaves against stored images. Each run builds on the root: the constructor
 * settles its settings, a test may add the byte records built here, and Play fills the shots
 * folder that both comparisons read. Play must therefore come before either comparison.
 */
#include "tests/main/main_run.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/platform-host/run_and_wait.h"
#include "tools/parade-play/indexed_png.h"

namespace parade::testing {

namespace fs = std::filesystem;

// Ten bytes without separators, each number cut to one byte: 3, 27, 95, 4, 30, 1, 14, 9, 3, 'j' is
// game 1 on 3-27-95, finished after 4:30.
std::string ResultBytes(int month, int day, int year, int minutes, int seconds, int game,
                        int attempts, int right, int wrong, char finished) {
  std::string record;
  for (const int value : {month, day, year, minutes, seconds, game, attempts, right, wrong}) {
    record += static_cast<char>(value);
  }
  return record + finished;
}

std::string NameRecords(std::initializer_list<const char*> names) {
  std::string records;
  for (const char* name : names) {
    std::string record(name);
    // Pads or cuts to exactly 30 bytes, so record k starts at byte 30 * (k - 1).
    record.resize(30, ' ');
    records += record;
  }
  return records;
}

MainRun::MainRun() {
  const int status = RunAndWait({PARADE_SETUP, root_.path().string()}, root_.path() / "setup.out",
                                root_.path() / "setup.err");
  // A constructor cannot use the ASSERT macros, so a failed setup is recorded and the test body
  // still runs.
  if (status != 0) ADD_FAILURE() << "parade-setup failed: " << root_.Read("setup.err");
  std::string ini = root_.Read("parade.ini");
  ini = std::regex_replace(ini, std::regex("\npacing = period"), "\npacing = fast");
  ini = std::regex_replace(ini, std::regex("\nprinter = pdf"),
                           "\nprinter = file:" + printout().string());
  root_.Write("parade.ini", ini);
  fs::create_directories(shots());
}

int MainRun::Play(const std::string& script, const std::string& time) {
  // "shot @/main-menu" becomes a shot of main-menu.png in the shots folder, keeping scripts free
  // of the temporary path.
  const std::string text = std::regex_replace(script, std::regex("shot @/([^\n]+)"),
                                              "shot " + shots().string() + "/$1.png");
  root_.Write("script.txt", text);
  const int status = RunAndWait({PARADE_PLAY, "--root", root_.path().string(), "--time", time,
                                 "--script", (root_.path() / "script.txt").string(), "--end-dump",
                                 end_dump().string(), "--timeout", "60", "--", "WDSPEL0"},
                                root_.path() / "play.out", root_.path() / "play.err");
  harness_output_ = root_.Read("play.out") + root_.Read("play.err");
  return status;
}

void MainRun::ExpectGolden(const std::string& name) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // Suite Overview with name overview-menu gives Overview-overview-menu.png.
  const std::string stem = std::string(test->test_suite_name()) + "-" + name;
  const fs::path golden = fs::path(PARADE_GOLDEN_DIR) / (stem + ".png");
  const fs::path actual_file = shots() / (name + ".png");
  ASSERT_TRUE(fs::exists(actual_file)) << "no shot " << name << "; harness: " << harness_output_;
  const char* update = std::getenv("PARADE_UPDATE_GOLDEN");
  if (!fs::exists(golden) || (update != nullptr && std::string(update) == "1")) {
    // Read before the copy, which would make it true in every case.
    const bool existed = fs::exists(golden);
    fs::copy_file(actual_file, golden, fs::copy_options::overwrite_existing);
    // A first image fails once so that somebody looks at it; with PARADE_UPDATE_GOLDEN set it is
    // accepted silently.
    if (!existed && update == nullptr) {
      ADD_FAILURE() << "new golden image " << golden << ": look at it, then run again";
    }
    return;
  }
  const fs::path actual_copy = fs::path(PARADE_GOLDEN_DIR) / (stem + "-actual.png");
  if (ReadIndexedPng(actual_file) != ReadIndexedPng(golden)) {
    fs::copy_file(actual_file, actual_copy, fs::copy_options::overwrite_existing);
    ADD_FAILURE() << "screen " << name << " differs from " << golden << "; see " << actual_copy;
  } else {
    // Clears the copy an earlier mismatch left; a missing one is no error.
    fs::remove(actual_copy);
  }
}

void MainRun::ExpectSameScreen(const std::string& first, const std::string& second) {
  EXPECT_TRUE(ReadIndexedPng(shots() / (first + ".png")) ==
              ReadIndexedPng(shots() / (second + ".png")))
      << first << " and " << second << " differ";
}

}  // namespace parade::testing
