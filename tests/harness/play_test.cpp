// parade-play end to end, on harness-echo: keys, screens, clock, endings, processes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <thread>

#include "shared/png/indexed_png.h"
#include "shared/textfont/text_font.h"
#include "tests/harness/play_fixture.h"

namespace parade::testing {
namespace {

namespace fs = std::filesystem;

// Screens are stored row by row, so pixel (20, 200) is at 200 * 640 + 20 = 128020.
int Pixel(const ScreenImage& image, int x, int y) {
  return image[static_cast<std::size_t>(y * kScreenWidth + x)];
}

using PlayTest = HarnessTest;

// The log holds character codes, with "0 N" for a two-byte key: "text aB 1" becomes 97, 66, 32, 49
// and "key up" becomes "0 72". After "key", "#" is a key (35) and no comment. The closing "q"
// (113) makes harness-echo end by itself.
TEST_F(PlayTest, DeliversKeysInOrderOnePerWaitPoint) {
  const fs::path script = WriteWork("keys.play",
                                    "# every kind of key\n"
                                    "text aB 1\n"
                                    "key enter\n"
                                    "key up\nkey down\nkey left\nkey right\nkey f1\n"
                                    "key backspace\nkey esc\nkey space\nkey #\n"
                                    "key q\n");
  const std::string log = (work() / "keys.log").string();
  const PlayResult result = Play({"--script", script.string()}, {"graphics", log});
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(LoggedKeys("keys.log"),
            (std::vector<std::string>{"97", "66", "32", "49", "13", "0 72", "0 80", "0 75", "0 77",
                                      "0 59", "8", "27", "32", "35", "113"}));
}

// The shot and page steps come between "b" and "q" and use up no key, so all three pictures must
// show the state after exactly two keys.
TEST_F(PlayTest, ShotAndPageWriteTheScreenAsItIsAtTheWaitPoint) {
  const fs::path script = WriteWork("shots.play",
                                    "key a\nkey b\n"
                                    "shot shown.png\n"
                                    "page 0 pages/zero.png\n"
                                    "page 1 pages/one.png\n"
                                    "key q\n");
  const PlayResult result =
      Play({"--script", script.string()}, {"graphics", (work() / "shots.log").string()});
  ASSERT_EQ(result.status, 0) << result.errors;

  // Two keys had come: two marks on blue on page 1; page 0 magenta with a green square.
  auto page_one = std::make_unique<ScreenImage>();
  page_one->fill(1);
  // This repeats what harness-echo draws: key number n gives a square of 8 by 8 pixels at x = 10 *
  // n in colour n + 1. The first is at x 10 to 17 in colour 2, the second at x 20 to 27 in colour
  // 3.
  for (int mark = 1; mark <= 2; ++mark) {
    for (int y = 200; y <= 207; ++y) {
      for (int x = 10 * mark; x <= 10 * mark + 7; ++x) {
        (*page_one)[static_cast<std::size_t>(y * kScreenWidth + x)] =
            static_cast<std::uint8_t>(mark + 1);
      }
    }
  }
  auto page_zero = std::make_unique<ScreenImage>();
  page_zero->fill(5);
  for (int y = 100; y <= 149; ++y) {
    for (int x = 100; x <= 149; ++x) (*page_zero)[static_cast<std::size_t>(y * 640 + x)] = 2;
  }
  // The tool writes relative names from the current folder.
  EXPECT_TRUE(ReadIndexedPng("shown.png") == *page_one);
  EXPECT_TRUE(ReadIndexedPng("pages/one.png") == *page_one);
  EXPECT_TRUE(ReadIndexedPng("pages/zero.png") == *page_zero);
  // These files are in the current folder and not in the work folder, so the test has to remove
  // them itself.
  fs::remove("shown.png");
  fs::remove_all("pages");
}

// The start 07:08:09 plus 3600 seconds is 08:08:09, and 1.5 plus 0.5 makes it 08:08:11. The exact
// match also shows that the real time the run takes is not added. The two "b" keys are the two
// beeps.
TEST_F(PlayTest, AdvanceMovesTheVirtualClockAndTheEndDumpSaysSo) {
  const fs::path script = WriteWork("clock.play",
                                    "advance 3600\nkey b\n"
                                    "advance 1.5\nadvance 0.5\nkey b\n"
                                    "key q\n");
  const PlayResult result = Play({"--time", "2024-05-06 07:08:09", "--script", script.string(),
                                  "--end-dump", (work() / "end").string()},
                                 {"graphics", (work() / "clock.log").string()});
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(ReadFile(work() / "end" / "state.txt"),
            "mode=graphics\nshown_page=1\nbeeps=2\nclock=2024-05-06 08:08:11\n");
  // The end dump holds the screens as the program left them.
  const ScreenImage shown = ReadIndexedPng(work() / "end" / "shown.png");
  EXPECT_TRUE(shown == ReadIndexedPng(work() / "end" / "page1.png"));
  EXPECT_EQ(Pixel(shown, 0, 0), 1);
  // This pixel is the corner of the second mark, colour 3. The "q" returns before a mark is drawn,
  // so there is no third one.
  EXPECT_EQ(Pixel(shown, 20, 200), 3);
  EXPECT_EQ(Pixel(ReadIndexedPng(work() / "end" / "page0.png"), 120, 120), 2);
}

// The first clock step comes before any advance and must give the start time unchanged. The test
// does not make the folder "later", so the step has to make it for its file.
TEST_F(PlayTest, ClockWritesTheVirtualClockToTheMicrosecond) {
  const fs::path script = WriteWork(
      "clock.play", "clock " + (work() / "start.txt").string() + "\nadvance 1.000025\nclock " +
                        (work() / "later" / "next.txt").string() + "\nkey q\n");
  const PlayResult result = Play({"--time", "2024-05-06 07:08:09", "--script", script.string()},
                                 {"graphics", (work() / "clock.log").string()});
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(ReadFile(work() / "start.txt"), "2024-05-06 07:08:09.000000\n");
  EXPECT_EQ(ReadFile(work() / "later" / "next.txt"), "2024-05-06 07:08:10.000025\n");
}

TEST_F(PlayTest, TextModeEndsUpInTextTxtAndTheShownScreen) {
  const fs::path script = WriteWork("text.play", "text hi!\nkey q\n");
  const PlayResult result =
      Play({"--script", script.string(), "--end-dump", (work() / "end").string()},
           {"text", (work() / "text.log").string()});
  ASSERT_EQ(result.status, 0) << result.errors;

  // Rows 1 and 2 are empty, row 3 starts with four blanks because the greeting is at column 5, and
  // row 5 holds the typed keys. The three blanks behind "Hallo harness" must not appear. The loop
  // adds the empty rows 6 to 25, which gives 25 lines in all.
  std::string expected = "\n\n    Hallo harness\n\nhi!\n";
  for (int row = 6; row <= 25; ++row) expected += "\n";
  EXPECT_EQ(ReadFile(work() / "end" / "text.txt"), expected);
  EXPECT_EQ(ReadFile(work() / "end" / "state.txt").substr(0, 10), "mode=text\n");

  // Row 3, column 5 holds an "H" in the text font, white on blue.
  const ScreenImage shown = ReadIndexedPng(work() / "end" / "shown.png");
  // A character cell is 8 by 14 pixels, so row 3, column 5 starts at x = 4 * 8 = 32 and y = 2 * 14
  // = 28. The highest bit of a glyph row is its leftmost pixel. A set bit shows the foreground 15,
  // a clear one the background 1.
  const TextGlyph& glyph = TextFontGlyph('H');
  for (int y = 0; y < 14; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(Pixel(shown, 4 * 8 + x, 2 * 14 + y), (glyph[y] & (0x80 >> x)) ? 15 : 1)
          << "x " << x << " y " << y;
    }
  }
}

TEST_F(PlayTest, IdleLetsWaitPointsGoByWithoutAKey) {
  // Every wait point is a read that finds no key; the first empty read after a key is none.
  const fs::path script = WriteWork("idle.play",
                                    "key a\n"
                                    "idle 3\n"
                                    "key b\n"
                                    "idle 1\n");
  const PlayResult result =
      Play({"--script", script.string()}, {"polls", (work() / "idle.log").string()});
  EXPECT_EQ(result.status, 0) << result.errors;
  // Four "-" follow 97: the empty read that is no wait point, then the three idle ones; the next
  // wait point gives "b". Two follow 98, for the same reason with "idle 1". Then the script is
  // used up, which ends the run with status 0 although no "q" was sent.
  EXPECT_EQ(LoggedKeys("idle.log"),
            (std::vector<std::string>{"-", "97", "-", "-", "-", "-", "98", "-", "-"}));
}

struct EndingCase {
  const char* name;
  std::string script;  // "" for none
  std::vector<std::string> options;
  int status;
  const char* says;  // part of the message on standard error
};

// GoogleTest finds this function through the namespace of the type and prints the name of the case
// instead of its raw bytes.
void PrintTo(const EndingCase& value, std::ostream* out) {
  *out << value.name;
}

class EndingTest : public HarnessTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndingTest, ExitsWithItsStatusAndLeavesNoProcess) {
  const EndingCase& ending = GetParam();
  std::vector<std::string> options = ending.options;
  // A case without a script runs without --script, which is a different thing from giving an empty
  // one: with no script only the timeout ends the run.
  if (!ending.script.empty()) {
    options.push_back("--script");
    options.push_back(WriteWork("ending.play", ending.script).string());
  }
  const PlayResult result = Play(options, {"nested", (work() / "ending.log").string()});
  EXPECT_EQ(result.status, ending.status) << result.errors;
  EXPECT_NE(result.errors.find(ending.says), std::string::npos) << result.errors;
  const pid_t group = LoggedGroup("ending.log");
  ASSERT_NE(group, 0) << "the program never started";
  // The inner program is started through the outer one's Shell and must have stayed in its process
  // group. Only then does the single GroupGone check below cover both programs.
  EXPECT_EQ(LoggedGroup("ending.log.inner"), group);
  EXPECT_TRUE(GroupGone(group));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndingTest,
    ::testing::Values(
        // The inner program waits again after its key: the script is used up there.
        EndingCase{"ScriptUsedUpAtAWaitPoint", "key a\n", {}, 0, ""},
        // Both programs end on "q"; two steps are left.
        EndingCase{"ProgramsEndWithStepsLeft",
                   "key q\nkey q\n# then\nkey x\nshot never.png\n",
                   {},
                   1,
                   "the next was line 4: key x"},
        EndingCase{"TimeoutWithoutAScript", "", {"--timeout", "0.5"}, 3, "timeout"},
        // "s" keeps the inner program busy, so no wait point comes.
        EndingCase{"TimeoutNamesTheNextStep",
                   "key s\nkey q\n",
                   {"--timeout", "0.5"},
                   3,
                   "the next step was line 2: key q"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(PlayTest, AnInterruptionStopsEveryProgram) {
  const pid_t play = StartPlay({"--timeout", "30"}, {"nested", (work() / "stop.log").string()});
  // Wait until the inner program runs, then interrupt the harness.
  for (int tries = 0; tries < 1000 && LoggedGroup("stop.log.inner") == 0; ++tries) {
    // At most 1000 waits of 10 ms, so about 10 seconds, before the test gives up. The outer
    // program writes its own group line before it starts the inner one, so once the inner log has
    // a group both logs have one.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_NE(LoggedGroup("stop.log.inner"), 0);
  kill(play, SIGTERM);
  const PlayResult result = Await(play);
  // The harness must catch the SIGTERM and exit by itself with 130. If the signal killed it
  // outright, Await would give -1.
  EXPECT_EQ(result.status, 130) << result.errors;
  EXPECT_TRUE(GroupGone(LoggedGroup("stop.log")));
}

// SIGKILL leaves the harness no way to end its programs: they end by themselves, the inner
// one too.
TEST_F(PlayTest, KillingTheHarnessEndsEveryProgram) {
  // The programs left behind come to this process, to be reaped once they end.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  const pid_t play = StartPlay({"--timeout", "30"}, {"nested", (work() / "kill.log").string()});
  for (int tries = 0; tries < 1000 && LoggedGroup("kill.log.inner") == 0; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_NE(LoggedGroup("kill.log.inner"), 0);
  kill(play, SIGKILL);
  // This only reaps the killed harness; its status says nothing here, as SIGKILL always makes it
  // -1.
  Await(play);
  const pid_t group = LoggedGroup("kill.log");
  for (int tries = 0; tries < 1000 && !GroupGone(group); ++tries) {
    // An ended program stays in its group until it is reaped, and this process is now its parent.
    // Without this loop GroupGone would stay false even after both programs had ended. WNOHANG
    // keeps the loop from blocking while they still run.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(GroupGone(group));
  // If the expectation failed, the programs still running are killed here so that they do not
  // outlive the test. The subreaper setting belongs to the whole process, so it is switched off
  // again for the tests that follow.
  if (!GroupGone(group)) kill(-group, SIGKILL);
  prctl(PR_SET_CHILD_SUBREAPER, 0);
}

TEST_F(PlayTest, ABadScriptLineStopsTheRunBeforeTheProgramStarts) {
  const fs::path script = WriteWork("bad.play", "key a\n\nkey toets\n");
  const PlayResult result = Play({"--script", script.string()}, {"graphics", "started.log"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.errors.find("bad.play, line 3: \"key toets\""), std::string::npos)
      << result.errors;
  EXPECT_FALSE(fs::exists("started.log"));
}

struct UsageCase {
  const char* name;
  std::vector<std::string> options;
  const char* says;
};

// Gives the case's name in failure messages, as for EndingCase.
void PrintTo(const UsageCase& value, std::ostream* out) {
  *out << value.name;
}

class UsageTest : public HarnessTest, public ::testing::WithParamInterface<UsageCase> {};

// Bad options end with status 2, the same as a bad script line, and harness-echo must not have
// made its log.
TEST_P(UsageTest, IsRefusedWithAMessage) {
  const PlayResult result = Play(GetParam().options, {"graphics", "started.log"});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.errors.find(GetParam().says), std::string::npos) << result.errors;
  EXPECT_FALSE(fs::exists("started.log"));
}

// Some values are wrong only on a closer look. 2024-02-30 has the right form, but February 2024
// has 29 days. "7a" starts with a valid pupil number but has to be refused as a whole. 0 and 35
// lie just outside the range 1 to 34.
INSTANTIATE_TEST_SUITE_P(
    Options, UsageTest,
    ::testing::Values(
        UsageCase{"UnknownOption", {"--speed", "2"}, "unknown option \"--speed\""},
        UsageCase{"TimeWithoutSeconds", {"--time", "2024-05-06 07:08"}, "--time takes"},
        UsageCase{"ImpossibleDate", {"--time", "2024-02-30 07:08:09"}, "--time takes"},
        UsageCase{"PupilZero", {"--game-setup", "0"}, "from 1 to 34, not \"0\""},
        UsageCase{"PupilAboveTheRegister", {"--game-setup", "35"}, "from 1 to 34"},
        UsageCase{"PupilNotANumber", {"--game-setup", "7a"}, "from 1 to 34"},
        UsageCase{"TimeoutZero", {"--timeout", "0"}, "--timeout takes"},
        UsageCase{"MissingScript", {"--script", "/nonexistent/x.play"}, "cannot read the script"},
        UsageCase{"ValueMissing", {"--end-dump"}, "--end-dump needs a value"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(PlayTest, AProgramThatIsNotThereIsNamed) {
  // The fixture's harness-echo follows as an argument of the missing program.
  const PlayResult result = Play({"--", "no-such-program"}, {});
  EXPECT_EQ(result.status, 2);
  EXPECT_NE(result.errors.find("no program " + std::string(PARADE_PROGRAM_DIRECTORY) +
                               "/no-such-program"),
            std::string::npos)
      << result.errors;
}

TEST_F(PlayTest, MakesAMissingRootWithParadeSetup) {
  const fs::path setup = fs::path(PARADE_PROGRAM_DIRECTORY) / "parade-setup";
  // Making a root needs the parade-setup program beside parade-play; a build without it skips this
  // test instead of failing.
  if (!fs::exists(setup)) GTEST_SKIP() << setup << " is not built";
  // The blank in the name checks that the path stays one argument on its way to parade-setup.
  const fs::path new_root = work() / "new root";
  const fs::path script = WriteWork("empty.play", "");
  // The fixture has already given a --root, so the later one has to win. The empty script ends the
  // run at the first wait point with status 0.
  const PlayResult result = Play({"--root", new_root.string(), "--script", script.string()},
                                 {"keys", (work() / "keys.log").string()});
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_TRUE(fs::exists(new_root / "parade.ini"));
  EXPECT_TRUE(fs::exists(new_root / "pictures" / "WDPLB1.EXE"));
  // A group in the log shows that the program was really started after the root had been made.
  EXPECT_NE(LoggedGroup("keys.log"), 0);
}

}  // namespace
}  // namespace parade::testing
