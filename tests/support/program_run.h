#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "shared/machine/screen_image.h"
#include "tests/support/platform_fixture.h"

namespace parade::testing {

// One result record as a game writes it.
std::string ResultBytes(int month, int day, int year, int minutes, int seconds, int game,
                        int attempts, int right, int wrong, char finished);
// The name file with these names, each padded to 30 bytes.
std::string NameRecords(std::initializer_list<const char*> names);

inline constexpr const char* kDefaultPlayTime = "1995-03-27 10:00:00";
// The praises of a right answer in games 1, 3 and 4, drawn 1..3, as the pupil reads them.
inline constexpr const char* kPraises[] = {"Prima.....", "Heel goed.....", "Uitstekend....."};

// A program run by parade-play on a virtual clock in a fresh root with pacing = fast and the
// printer writing to a file, its screens compared with golden images.
class ProgramRun : public ::testing::Test {
 protected:
  explicit ProgramRun(std::filesystem::path golden_directory);

  // Runs WDSPEL0 with the script; "shot @/NAME" or "page N @/NAME" in it writes NAME.png into
  // the folder of the shots. Returns parade-play's exit status (0: the script was used up at a wait
  // point, or the program ended with it).
  int Play(const std::string& script, const std::string& time = kDefaultPlayTime);
  // Runs a game program as the fair starts it for the pupil (parade-play --game-setup).
  int PlayGame(const std::string& program, int pupil, const std::string& script,
               const std::string& time = kDefaultPlayTime);
  // Runs a program on its own, as when it is started outside the fair: no hand-off file.
  int PlayAlone(const std::string& program, const std::string& script,
                const std::string& time = kDefaultPlayTime);

  // Sessions on the one root: WDSPEL0 started with the script and left running, its own
  // output in sessions/NAME.out and .err, its end dump in sessions/NAME; several at once
  // are sessions of several computers.
  // Shots go to the folder of the shots as for Play.
  int StartSession(const std::string& name, const std::string& script,
                   const std::string& time = kDefaultPlayTime);
  // Waits for the session and returns parade-play's exit status; its output is then in
  // session_output(name).
  int AwaitSession(int session);
  std::string session_output(const std::string& name) const;

  // Compares shot NAME.png of the last run with the golden image SUITE-NAME.png. A missing or
  // different golden fails and leaves SUITE-NAME-actual.png in the build tree to look at;
  // with PARADE_UPDATE_GOLDEN=1 goldens are written instead.
  void ExpectGolden(const std::string& name);
  // Shot NAME.png of the last run.
  ScreenImage Screen(const std::string& shot) const;
  // Two shots of the last run show the same screen.
  void ExpectSameScreen(const std::string& first, const std::string& second);

  // Sets a setting of the root's parade.ini to the value.
  void SetSetting(const std::string& key, const std::string& value) const;
  std::string Read(const std::filesystem::path& relative) const { return root_.Read(relative); }
  void Write(const std::filesystem::path& relative, const std::string& bytes) const {
    root_.Write(relative, bytes);
  }
  bool Exists(const std::filesystem::path& relative) const {
    return std::filesystem::exists(root_.path() / relative);
  }
  const std::filesystem::path& root() const { return root_.path(); }
  std::filesystem::path shots() const { return root_.path() / "shots"; }
  std::filesystem::path end_dump() const { return root_.path() / "end"; }
  std::filesystem::path printout() const { return root_.path() / "printout.txt"; }
  std::string Text() const { return root_.Read("end/text.txt"); }
  // The words the programs put for reading aloud in the last run, an utterance each.
  std::vector<std::string> Said() const;
  // Turns reading aloud on or off in parade.ini for the next runs.
  void SetReadAloud(bool on);
  // What parade-play and the programs wrote to standard output and error in the last run.
  const std::string& harness_output() const { return harness_output_; }

 private:
  int Run(const std::string& script, const std::string& time,
          std::initializer_list<std::string> program);
  // Where a run of parade-play keeps its script, its end dump and what it said.
  struct RunFiles {
    std::filesystem::path script;
    std::filesystem::path end_dump;
    std::filesystem::path speech;
  };
  // parade-play's command line for the script, written to its file, and the program.
  std::vector<std::string> PlayCommand(const std::string& script, const RunFiles& files,
                                       const std::string& time,
                                       std::initializer_list<std::string> program) const;

  std::filesystem::path golden_directory_;
  TemporaryRoot root_;
  std::string harness_output_;
};

}  // namespace parade::testing
