/*
 * Plays scripts against programs in a fresh root and checks the screens they leave. The
 * constructor runs the setup program and adapts parade.ini. Play, PlayAlone and PlayGame go
 * through Run, which waits for the end, while StartSession leaves its child running until
 * AwaitSession; both ways take their command line from PlayCommand, which also writes the script
 * file. Shots land in one folder, where the screen checks find them. Tests started and goldens
 * asked for leave note files for a check after the run.
 */
#include "tests/support/program_run.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <vector>

#include "shared/png/indexed_png.h"
#include "tests/support/run_and_wait.h"

namespace parade::testing {

namespace fs = std::filesystem;

namespace {
// Notes for the check at the end of a test run (check_goldens.sh): every golden read, and
// every test that ran, so that a partial run is told from a whole one.
void Note(const fs::path& relative) {
  const fs::path note = fs::path(PARADE_GOLDEN_READ_DIRECTORY) / relative;
  fs::create_directories(note.parent_path());
  // Opening the stream creates the file, which stays empty: its name is the whole message.
  std::ofstream{note};
}

class RunNotes : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& test) override {
    std::string name = std::string(test.test_suite_name()) + "." + test.name();
    for (char& c : name) {
      // Names of parameterised tests contain slashes, which would make folders: "All/Fair.Opens/0"
      // is noted as "All%Fair.Opens%0".
      if (c == '/') c = '%';
    }
    Note(fs::path("ran") / name);
  }
};

// Initialised before main runs the tests, so the listener hears the first one start. GoogleTest
// owns an appended listener and deletes it.
const bool kRunNoted = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new RunNotes);
  return true;
}();
}  // namespace

std::string ResultBytes(int month, int day, int year, int minutes, int seconds, int game,
                        int attempts, int right, int wrong, char finished) {
  std::string record;
  for (const int value : {month, day, year, minutes, seconds, game, attempts, right, wrong}) {
    // One byte for each value, so ten with the finished mark. Only the low eight bits survive:
    // 1995 would end up as byte 203.
    record += static_cast<char>(value);
  }
  return record + finished;
}

std::string NameRecords(std::initializer_list<const char*> names) {
  std::string records;
  for (const char* name : names) {
    std::string record(name);
    // Pads a short name and also cuts a long one, so that record N, counted from 0, starts at byte
    // 30 * N.
    record.resize(30, ' ');
    records += record;
  }
  return records;
}

ProgramRun::ProgramRun(fs::path golden_directory) : golden_directory_(std::move(golden_directory)) {
  const int status = RunAndWait({PARADE_SETUP, root_.path().string()}, root_.path() / "setup.out",
                                root_.path() / "setup.err");
  // The ASSERT macros return from the function and cannot be used in a constructor, so a failed
  // setup is recorded and construction goes on.
  if (status != 0) ADD_FAILURE() << "parade-setup failed: " << root_.Read("setup.err");
  std::string ini = root_.Read("parade.ini");
  // The newline in the pattern ties the key to the start of a line, and the replacement has to put
  // it back. A file without this default stays as it is.
  ini = std::regex_replace(ini, std::regex("\npacing = period"), "\npacing = fast");
  ini = std::regex_replace(ini, std::regex("\nprinter = pdf"), "\nprinter = file:printout.txt");
  root_.Write("parade.ini", ini);
  fs::create_directories(shots());
}

void ProgramRun::SetSetting(const std::string& key, const std::string& value) const {
  std::string ini = root_.Read("parade.ini");
  const std::size_t line = ini.find("\n" + key + " = ");
  if (line == std::string::npos) {
    ADD_FAILURE() << "parade.ini has no " << key;
    return;
  }
  // Replaces from the key up to, but not including, the next newline. On a last line without one,
  // find gives npos, the count becomes huge and replace stops at the end of the text.
  ini.replace(line + 1, ini.find('\n', line + 1) - line - 1, key + " = " + value);
  root_.Write("parade.ini", ini);
}

int ProgramRun::Play(const std::string& script, const std::string& time) {
  return Run(script, time, {"WDSPEL0"});
}

int ProgramRun::PlayAlone(const std::string& program, const std::string& script,
                          const std::string& time) {
  return Run(script, time, {program});
}

int ProgramRun::PlayGame(const std::string& program, int pupil, const std::string& script,
                         const std::string& time) {
  return Run(script, time, {"--game-setup", std::to_string(pupil), "--", program});
}

std::vector<std::string> ProgramRun::PlayCommand(const std::string& script, const RunFiles& files,
                                                 const std::string& time,
                                                 std::initializer_list<std::string> program) const {
  // Turns "shot @/menu" into "shot ROOT/shots/menu.png". The name runs to the end of the line, so
  // nothing may follow it there.
  const std::string text = std::regex_replace(script, std::regex("(shot|page [01]) @/([^\n]+)"),
                                              "$1 " + shots().string() + "/$2.png");
  // Write takes a path relative to the root, while the command line below needs the full one.
  root_.Write(files.script.lexically_relative(root_.path()), text);
  std::vector<std::string> command{PARADE_PLAY,
                                   "--root",
                                   root_.path().string(),
                                   "--time",
                                   time,
                                   "--script",
                                   files.script.string(),
                                   "--end-dump",
                                   files.end_dump.string(),
                                   "--speech",
                                   files.speech.string(),
                                   "--timeout",
                                   "60"};
  // A lone program name gets its "--" here. PlayGame passes four words with a "--" of its own,
  // because --game-setup must come before it.
  if (program.size() == 1) command.push_back("--");
  command.insert(command.end(), program);
  return command;
}

int ProgramRun::Run(const std::string& script, const std::string& time,
                    std::initializer_list<std::string> program) {
  const int status = RunAndWait(
      PlayCommand(script, {root_.path() / "script.txt", end_dump(), root_.path() / "speech.txt"},
                  time, program),
      root_.path() / "play.out", root_.path() / "play.err");
  // Read only after the program has ended, so the text is complete; ExpectGolden shows it when a
  // shot is missing.
  harness_output_ = root_.Read("play.out") + root_.Read("play.err");
  return status;
}

int ProgramRun::StartSession(const std::string& name, const std::string& script,
                             const std::string& time) {
  const fs::path folder = root_.path() / "sessions";
  fs::create_directories(folder);
  // Files named after the session keep several running at once from overwriting each other. The
  // shots folder is shared, so their scripts need different shot names.
  return StartAndGoOn(
      PlayCommand(script, {folder / (name + ".play"), folder / name, folder / (name + ".speech")},
                  time, {"WDSPEL0"}),
      folder / (name + ".out"), folder / (name + ".err"));
}

int ProgramRun::AwaitSession(int session) {
  return AwaitExit(session);
}

std::string ProgramRun::session_output(const std::string& name) const {
  return root_.Read(fs::path("sessions") / (name + ".out")) +
         root_.Read(fs::path("sessions") / (name + ".err"));
}

std::vector<std::string> ProgramRun::Said() const {
  std::vector<std::string> said;
  const std::string lines = root_.Read("speech.txt");
  // Each line: the clock "YYYY-MM-DD HH:MM:SS.UUUUUU", a blank, the words.
  constexpr std::size_t kClock = 27;
  for (std::size_t at = 0; at < lines.size();) {
    const std::size_t end = lines.find('\n', at);
    said.push_back(lines.substr(at + kClock, end - at - kClock));
    at = end + 1;
  }
  return said;
}

void ProgramRun::SetReadAloud(bool on) {
  const std::string ini = root_.Read("parade.ini");
  // Matches both values, so the call works from either state and may be repeated.
  root_.Write("parade.ini", std::regex_replace(ini, std::regex("\nvoorlezen = (uit|aan)"),
                                               on ? "\nvoorlezen = aan" : "\nvoorlezen = uit"));
}

void ProgramRun::ExpectGolden(const std::string& name) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string stem = std::string(test->test_suite_name()) + "-" + name;
  const fs::path golden = golden_directory_ / (stem + ".png");
  const fs::path shot = shots() / (name + ".png");
  // Noted before any check, so a golden counts as read even when its shot is missing or differs.
  Note(golden_directory_.parent_path().filename() / golden.filename());
  // A failure here leaves ExpectGolden only; the calling test goes on.
  ASSERT_TRUE(fs::exists(shot)) << "no shot " << name << "; harness: " << harness_output_;
  const char* update = std::getenv("PARADE_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    fs::create_directories(golden_directory_);
    fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
    return;
  }
  const fs::path actual = fs::path(PARADE_ACTUAL_DIRECTORY) /
                          golden_directory_.parent_path().filename() / (stem + "-actual.png");
  // Compares the decoded images, not the bytes of the files. The exists test comes first so that a
  // missing golden is not read but reported below.
  if (fs::exists(golden) && ReadIndexedPng(shot) == ReadIndexedPng(golden)) {
    // Clears away the image of an earlier failure; it is no error when there is none.
    fs::remove(actual);
    return;
  }
  fs::create_directories(actual.parent_path());
  fs::copy_file(shot, actual, fs::copy_options::overwrite_existing);
  if (!fs::exists(golden)) {
    ADD_FAILURE() << "no golden image " << golden << "; the screen is in " << actual
                  << ": look at it, then write it with PARADE_UPDATE_GOLDEN=1";
  } else {
    ADD_FAILURE() << "screen " << name << " differs from " << golden << "; see " << actual;
  }
}

ScreenImage ProgramRun::Screen(const std::string& shot) const {
  return ReadIndexedPng(shots() / (shot + ".png"));
}

void ProgramRun::ExpectSameScreen(const std::string& first, const std::string& second) {
  // EXPECT_TRUE on the comparison, since EXPECT_EQ would print both whole images on a failure.
  EXPECT_TRUE(ReadIndexedPng(shots() / (first + ".png")) ==
              ReadIndexedPng(shots() / (second + ".png")))
      << first << " and " << second << " differ";
}

}  // namespace parade::testing
