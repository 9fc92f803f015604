/*
 * Runs DOS command lines through the interpreter and checks which program started, with which
 * arguments, and where the output went. A small recorder program stands under the name of a real
 * one and writes its arguments to a file, which the tests read back. Text that the interpreter
 * shows itself is collected in screen_, so the two kinds of result can be told apart. Most tests
 * start real processes; one passes a function to the launcher that runs inside the test. Between
 * runs the record or the screen text is cleared wherever an old result could pass for a new one.
 */
#include "shared/machine/command_interpreter.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <span>
#include <string>

#include "shared/host/native/native_launcher.h"
#include "tests/platform-host/expect_failure.h"
#include "tests/support/platform_fixture.h"

namespace parade {
namespace {

namespace fs = std::filesystem;

// A program folder with the recorder under a program's name, a root, and what the
// interpreter printed on the screen.
class CommandInterpreterTest : public ::testing::Test {
 protected:
  CommandInterpreterTest() {
    fs::create_directory(root_.path() / "bin");
    fs::copy_file(ARGUMENT_RECORDER, root_.path() / "bin" / "WDPL0");
    // The recorder inherits this variable and writes its arguments to the file it names; without
    // it the recorder stops before recording anything.
    setenv("RECORDER_FILE", (root_.path() / "arguments.txt").c_str(), 1);
  }
  // The environment belongs to the whole test process, so the variable must not stay set for later
  // tests.
  ~CommandInterpreterTest() override { unsetenv("RECORDER_FILE"); }

  // The recorder's arguments, one a line, without its own path.
  std::string RecordedArguments() const {
    const std::string recorded = root_.Read("arguments.txt");
    const std::size_t first_line = recorded.find('\n');
    // The first line is the recorder's own path. Text without a line break means that no run was
    // recorded.
    return first_line == std::string::npos ? "(not run)" : recorded.substr(first_line + 1);
  }

  // Members are built in this order: the launcher and the interpreter need the root's path, and
  // the interpreter also takes the launcher. All of them exist before the constructor body fills
  // the bin folder.
  testing::TemporaryRoot root_;
  std::string screen_;
  NativeLauncher launcher_{root_.path(), root_.path() / "bin"};
  CommandInterpreter interpreter_{root_.path(), launcher_, Platform::kStandardOutput,
                                  [this](std::string_view text) { screen_ += text; }};
};

TEST_F(CommandInterpreterTest, RunsTheNamedProgramWithItsArgumentsAndWaits) {
  // The last argument touches the redirection sign. In "280>NUL" the digits must still arrive as
  // an argument and not be taken for a handle number.
  interpreter_.Run(
      "C:\\Parade\\WDPL0 C:\\Parade\\pictures\\WDPLB1.EXE NP NS 0 0 280 639 349 0 280>NUL");
  EXPECT_EQ(RecordedArguments(),
            "C:\\Parade\\pictures\\WDPLB1.EXE\nNP\nNS\n0\n0\n280\n639\n349\n0\n280\n");
  // The first recorded line shows that the DOS path was turned into the host path in the program
  // directory.
  EXPECT_EQ(root_.Read("arguments.txt").substr(0, root_.Read("arguments.txt").find('\n')),
            (root_.path() / "bin" / "WDPL0").string());
  EXPECT_EQ(screen_, "");
}

TEST_F(CommandInterpreterTest, FindsProgramsInAnyCaseWithOrWithoutExe) {
  // WDPL0 lies in the program directory without an ending, this one in the root with one. The
  // names below must find both files, with or without ".exe".
  fs::copy_file(ARGUMENT_RECORDER, root_.path() / "WdSpel3.exe");  // in the root
  for (const std::string name : {"WDPL0", "wdpl0", "C:\\Parade\\WdPl0.EXE", "WDSPEL3",
                                 "C:\\PARADE\\wdspel3.EXE", "wdspel3.exe"}) {
    fs::remove(root_.path() / "arguments.txt");
    // The name is passed as an argument too: the lookup ignores case, but the argument must keep
    // its spelling.
    interpreter_.Run(name + " " + name + ">NUL");
    EXPECT_EQ(RecordedArguments(), name + "\n");
  }
  EXPECT_EQ(screen_, "");
}

TEST_F(CommandInterpreterTest, PassesShellCharactersLiterally) {
  const std::string words[] = {
      "a;b", "|", "$(touch pwned)", "`touch pwned`", "&&", "'x'", "\"y\"", "*", "$HOME", "<in"};
  std::string line = "WDPL0";
  std::string expected;
  for (const std::string& word : words) {
    line += " " + word;
    // A word with a blank arrives as two arguments: "$(touch pwned)" is recorded as "$(touch" and
    // "pwned)".
    expected += std::regex_replace(word, std::regex(" "), "\n") + "\n";  // blanks separate
  }
  interpreter_.Run(line + " >NUL");
  EXPECT_EQ(RecordedArguments(), expected);
  // A shell that ran the substitution would have made this file, either in the working directory
  // of the test or in the root.
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists(root_.path() / "pwned"));
}

TEST_F(CommandInterpreterTest, RedirectsToNulOrToAFileBelowTheRoot) {
  for (const std::string redirection :
       {">NUL", "> nul", ">C:\\Parade\\out.txt", "> C:\\PARADE\\OUT.TXT"}) {
    // The old text is longer than the recorder's line, so a file that was overwritten but not
    // emptied first would show its tail.
    root_.Write("out.txt", "old text that must go");
    interpreter_.Run("WDPL0 x " + redirection);
    EXPECT_EQ(RecordedArguments(), "x\n") << redirection;
    // Only the two file cases contain "out" or "OUT". The upper-case one must reach the existing
    // out.txt and not make a second file.
    const bool to_file = redirection.find("out") != std::string::npos ||
                         redirection.find("OUT") != std::string::npos;
    EXPECT_EQ(root_.Read("out.txt"), to_file ? "recorder ran\n" : "old text that must go")
        << redirection;
  }
  // A target that is not a DOS path below the root raises a failure instead of a message on the
  // screen.
  testing::ExpectFailure(failure::kBadFileNameOrNumber,
                         [&] { interpreter_.Run("WDPL0 >/tmp/elsewhere.txt"); });
}

TEST_F(CommandInterpreterTest, TypeShowsTheFileOrSaysItIsNotThere) {
  root_.Write("VOLID", "WP-123456\n");
  interpreter_.Run("TYPE C:\\Parade\\VOLID");
  interpreter_.Run("type c:\\parade\\volid");
  EXPECT_EQ(screen_, "WP-123456\nWP-123456\n");
  screen_.clear();
  // With a redirection the file's text goes to the target only, and the screen stays empty.
  interpreter_.Run("TYPE C:\\Parade\\volid >C:\\Parade\\copy.txt");
  EXPECT_EQ(root_.Read("copy.txt"), "WP-123456\n");
  EXPECT_EQ(screen_, "");
  fs::remove(root_.path() / "VOLID");
  interpreter_.Run("TYPE C:\\Parade\\VOLID");
  // For TYPE, a path that climbs out of the root is reported like a missing file, with the name in
  // capitals, and raises no failure.
  interpreter_.Run("TYPE C:\\Parade\\..\\etc\\passwd");
  EXPECT_EQ(screen_,
            "File not found - C:\\PARADE\\VOLID\nFile not found - C:\\PARADE\\..\\ETC\\PASSWD\n");
}

TEST_F(CommandInterpreterTest, AMissingProgramIsABadCommand) {
  fs::create_directory(root_.path() / "bin" / "WDSPEL9");  // a folder is not a program
  // This is a runnable file, but it lies in a subfolder of the root, where programs are not looked
  // for.
  fs::copy_file(ARGUMENT_RECORDER, root_.path() / "pictures" / "WDPLB1.EXE");
  for (const std::string line : {"WDSPEL8", "WDSPEL9", "C:\\Parade\\pictures\\WDPLB1.EXE",
                                 "/bin/sh -c true", "bin/WDPL0", "WDPL0.COM"}) {
    screen_.clear();
    interpreter_.Run(line);
    EXPECT_EQ(screen_, "Bad command or file name\n") << line;
  }
  screen_.clear();
  // The error message follows the redirection as a program's output would.
  interpreter_.Run("WDSPEL8 >C:\\Parade\\out.txt");
  EXPECT_EQ(root_.Read("out.txt"), "Bad command or file name\n");
  EXPECT_EQ(RecordedArguments(), "(not run)");
}

// What the program carried in place below was started with, and the name it ran under.
std::string carried_run;

// The arguments come without the program's name, so the name is taken from the last entry in the
// console's list of programs. For "wdpl0 a b" the record becomes "WDPL0 a b".
int RecordCarriedRun(Platform& platform, std::span<char* const> arguments) {
  carried_run = platform.console().Programs().back().name;
  for (const char* argument : arguments) carried_run += std::string(" ") + argument;
  return 0;
}

// A program the executable carries runs in place, on its console, only where the program
// directory holds it; elsewhere the command line does what it would do without it.
TEST_F(CommandInterpreterTest, ACarriedProgramRunsInPlaceWhereTheProgramDirectoryHoldsIt) {
  // The launcher is given a plain pointer to this console, so the console is declared first and
  // destroyed last.
  const std::unique_ptr<Console> console = Console::CreateInProcess({});
  const InPlaceProgram carried[] = {{"WDPL0", RecordCarriedRun}};
  NativeLauncher carrying(root_.path(), root_.path() / "bin", {}, {console.get(), carried});
  CommandInterpreter interpreter(root_.path(), carrying, Platform::kStandardOutput,
                                 [this](std::string_view text) { screen_ += text; });
  struct Case {
    bool in_program_directory;  // the recorder as WDPL0
    bool in_root;
    const char* in_place;  // what the carried program recorded
    const char* process;   // what the recorder recorded
    const char* screen;
  };
  // The rows build on each other: files are removed and not put back, so the order has to run from
  // both copies present to none.
  const Case cases[] = {
      {true, true, "WDPL0 a b", "(not run)", ""},
      {false, true, "", "a\nb\n", ""},
      {false, false, "", "(not run)", "Bad command or file name\n"},
  };
  // The fixture already put a copy in the program directory; this one in the root is what the
  // second case falls back on.
  fs::copy_file(ARGUMENT_RECORDER, root_.path() / "WDPL0");
  for (const Case& test : cases) {
    if (!test.in_program_directory) fs::remove(root_.path() / "bin" / "WDPL0");
    if (!test.in_root) fs::remove(root_.path() / "WDPL0");
    // Both records are cleared for each case, so a run in place and a run as a process cannot be
    // confused.
    fs::remove(root_.path() / "arguments.txt");
    carried_run.clear();
    screen_.clear();
    interpreter.Run("C:\\Parade\\wdpl0 a b");
    EXPECT_EQ(carried_run, test.in_place) << test.in_program_directory << test.in_root;
    EXPECT_EQ(RecordedArguments(), test.process) << test.in_program_directory << test.in_root;
    EXPECT_EQ(screen_, test.screen) << test.in_program_directory << test.in_root;
  }
}

TEST_F(CommandInterpreterTest, AnEmptyLineDoesNothing) {
  // A line of blanks names no program, so it must not give the message for a bad command.
  interpreter_.Run("   ");
  EXPECT_EQ(screen_, "");
}

}  // namespace
}  // namespace parade
