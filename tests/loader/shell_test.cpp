// WDPL0 started through the command interpreter, as every program of the system starts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "shared/host/native/native_launcher.h"
#include "tests/loader/loader_fixture.h"

namespace parade::testing {
namespace {

struct ShellCase {
  const char* name;
  std::string command_line;
  // Applied in order to the filled memory; an empty list means the display must stay as it was.
  std::vector<Placement> placements;
};

// In the first case the new place equals the window's own, row 280 at offset 80 * 280 = 22400. In
// the second the window starts at pixel 16, byte column 2, and moves to offset 0.
const ShellCase kShellCases[] = {
    {"FontStripsToTheirOwnPlace",
     "C:\\Parade\\WDPL0 C:\\Parade\\pictures\\WDPLB1.EXE NP NS 0 0 280 639 349 0 280>NUL",
     {{280, 349, 0, 79, 80 * 280, false}}},
    {"WindowToAnotherPlace",
     "C:\\Parade\\WDPL0 C:\\Parade\\pictures\\WDPLB1.EXE NP NS 0 16 280 639 349 0 0>NUL",
     {{280, 349, 2, 79, 0, false}}},
    {"ProgramNameInAnyCase",
     "c:\\parade\\wdpl0.exe C:\\Parade\\pictures\\WDPLB1.EXE NP NS 0>NUL",
     {{0, 349, 0, 79, 0, false}}},
    {"MissingPictureLeavesTheDisplay",
     "C:\\Parade\\WDPL0 C:\\Parade\\pictures\\WDPLB99.EXE NP NS 0 0 0 639 349 0 0>NUL",
     {}},
};

// One shared console for the whole suite: the children attach to it through the environment.
class ShellTest : public ::testing::TestWithParam<ShellCase> {
 protected:
  static void SetUpTestSuite() {
    root_ = new TemporaryRoot;
    ConsoleOptions options;
    options.virtual_clock = true;
    options.fast_pacing = true;
    console_ = Console::CreateShared(options).release();
    // The export and PARADE_ROOT must be in the environment before the first Shell call, because a
    // child process gets its copy when it starts.
    console_->Export();
    setenv("PARADE_ROOT", root_->path().c_str(), 1);
    TestPicture().Write(root_->path() / "pictures" / "WDPLB1.EXE");
  }
  static void TearDownTestSuite() {
    delete console_;
    delete root_;
  }

  // Static because googletest makes a new fixture object for each case, while the console and the
  // root have to last for the whole suite.
  static TemporaryRoot* root_;
  static Console* console_;
};

TemporaryRoot* ShellTest::root_ = nullptr;
Console* ShellTest::console_ = nullptr;

TEST_P(ShellTest, DrawsIntoTheHiddenPage) {
  Platform platform(*console_, NativeHost(root_->path(), PARADE_PROGRAM_DIRECTORY, {}), "test");
  // Page 1 is shown, so the page 0 named in the command lines is the hidden one.
  platform.SetGraphicsMode(1, 1);
  DisplayMemory expected;
  for (std::size_t plane = 0; plane < 4; ++plane) {
    // The planes get 0xA5 to 0xA8, so a byte written outside the window or into the wrong plane is
    // likely to stand out.
    expected[plane].assign(kPlaneBytes, static_cast<std::uint8_t>(0xA5 + plane));
  }
  WriteMemory(platform, expected);
  for (const Placement& placement : GetParam().placements) {
    expected = WithPicture(expected, placement);
  }

  ::testing::internal::CaptureStdout();
  platform.Shell(GetParam().command_line);
  // The command line sends the program's output to NUL, so even the missing picture prints nothing
  // here.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

  EXPECT_TRUE(SameMemory(MemoryOf(*console_), expected));
  EXPECT_EQ(console_->VideoMode(), kGraphicsMode);
  EXPECT_EQ(console_->ShownPage(), 1);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, ShellTest, ::testing::ValuesIn(kShellCases),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
}  // namespace parade::testing
