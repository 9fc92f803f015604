// The window as a user meets it: started by a program from a terminal, showing the picture,
// taking keys, and leaving nothing behind when the session ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "shared/machine/console.h"
#include "shared/monitor/screen_geometry.h"
#include "tests/speech/disk_audio.h"
#include "tests/support/platform_fixture.h"
#include "tests/window/close_request.h"
#include "tests/window/session_processes.h"

namespace parade::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A test picture of blocks in every colour, 80x70 pixels each, so that each block's middle
// keeps its colour whatever the scaling.
constexpr int kBlockWidth = 80;
constexpr int kBlockHeight = 70;

int BlockColour(int x, int y) {
  return (x / kBlockWidth + 3 * (y / kBlockHeight)) % 16;
}

// Writes the test picture as a four-plane PCX with netpbm, as a user's own picture would be.
bool WriteBlockPicture(const TemporaryRoot& root, const fs::path& relative) {
  std::ostringstream ppm;
  ppm << "P6\n" << kScreenWidth << ' ' << kScreenHeight << "\n255\n";
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const auto* rgb = kDefaultPalette[BlockColour(x, y)];
      ppm.write(reinterpret_cast<const char*>(rgb), 3);
    }
  }
  root.Write("blocks.ppm", ppm.str());
  const std::string pcx = Output({"ppmtopcx", (root.path() / "blocks.ppm").string()}, {});
  if (pcx.empty()) return false;
  root.Write(relative, pcx);
  return true;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!VirtualDisplay::Installed()) GTEST_SKIP() << "Xvfb, xdotool, ImageMagick or xprop missing";
    display_ = std::make_unique<VirtualDisplay>();
    ASSERT_TRUE(display_->running()) << "Xvfb did not start";
  }

  // A failed test must not leave its programs running.
  void TearDown() override {
    for (const pid_t pid : SessionProcesses(root_.path())) kill(pid, SIGKILL);
  }

  // Starts a program from a "terminal" of the virtual display, on the test root, in the plain
  // C locale, where a title that is not ASCII cannot reach WM_NAME.
  pid_t StartProgram(const std::vector<std::string>& arguments, EnvironmentChanges changes = {},
                     const fs::path& errors = {}) {
    EnvironmentChanges environment = display_->Environment();
    environment["PARADE_ROOT"] = root_.path().string();
    environment["PARADE_CONSOLE"] = std::nullopt;
    environment["SDL_AUDIODRIVER"] = "dummy";
    environment["LC_ALL"] = "C";
    changes.merge(environment);
    const pid_t pid = Start(arguments, changes, errors);
    EXPECT_NE(pid, 0) << arguments[0];
    return pid;
  }

  // Waits for the session's processes to be gone and says which remain.
  std::vector<pid_t> LeftBehind() {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    std::vector<pid_t> left = SessionProcesses(root_.path());
    while (!left.empty() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(50ms);
      left = SessionProcesses(root_.path());
    }
    return left;
  }

  TemporaryRoot root_;
  std::unique_ptr<VirtualDisplay> display_;
};

TEST_F(WindowTest, LoaderShowsThePictureScaledAndEndsOnAKey) {
  ASSERT_TRUE(WriteBlockPicture(root_, "BLOKKEN.PCX"));
  const pid_t loader = StartProgram(
      {ProgramPath("WDPL0").string(), (root_.path() / "BLOKKEN.PCX").string(), "P", "S", "0"});
  const std::optional<std::string> window = display_->FindWindow("parade-screen", 20s);
  ASSERT_TRUE(window) << "no window appeared";

  // The title names the program once the window has looked at the console.
  std::string title;
  for (int attempt = 0; attempt < 100 && title.find("WDPL0") == std::string::npos; ++attempt) {
    std::this_thread::sleep_for(20ms);
    title = display_->WindowTitle(*window);
  }
  EXPECT_EQ(title, "Wimpelparade - WDPL0");
  EXPECT_EQ(display_->WindowProperty(*window, "WM_NAME"),
            "WM_NAME(STRING) = \"Wimpelparade - WDPL0\"");

  // The picture is drawn at once by the loader; the window may need a frame to show it.
  std::optional<Screenshot> shot;
  const auto matches = [&](const Screenshot& image, std::string* mismatch) {
    const PixelRectangle screen = PlaceScreen(image.width, image.height).screen;
    for (int by = 0; by * kBlockHeight < kScreenHeight; ++by) {
      for (int bx = 0; bx * kBlockWidth < kScreenWidth; ++bx) {
        const int x = bx * kBlockWidth + kBlockWidth / 2;
        const int y = std::min(by * kBlockHeight + kBlockHeight / 2, kScreenHeight - 1);
        const int sx = screen.x + x * screen.width / kScreenWidth;
        const int sy = screen.y + y * screen.height / kScreenHeight;
        const unsigned char* got = image.At(sx, sy);
        const std::uint8_t* want = kDefaultPalette[BlockColour(x, y)];
        for (int channel = 0; channel < 3; ++channel) {
          if (std::abs(got[channel] - want[channel]) > 2) {
            std::ostringstream text;
            text << "block (" << bx << ',' << by << ") at window (" << sx << ',' << sy << ") shows "
                 << int{got[0]} << ',' << int{got[1]} << ',' << int{got[2]};
            *mismatch = text.str();
            return false;
          }
        }
      }
    }
    return true;
  };
  std::string mismatch;
  for (int attempt = 0; attempt < 50; ++attempt) {
    shot = TakeScreenshot(*display_, *window);
    if (shot && matches(*shot, &mismatch)) break;
    std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(shot) << "no screenshot";
  EXPECT_TRUE(matches(*shot, &mismatch)) << mismatch;
  // 4:3: the screen's 640x350 pixels stand 1.37 times as tall as wide.
  const PixelRectangle screen = PlaceScreen(shot->width, shot->height).screen;
  EXPECT_NEAR(static_cast<double>(screen.width) / screen.height, 4.0 / 3.0, 0.01);

  display_->PressKeys(*window, {"space"});
  EXPECT_EQ(AwaitExit(loader, 10s), 0);
  EXPECT_TRUE(LeftBehind().empty());
}

std::vector<std::string> ReadLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(WindowTest, KeysArriveInOrderAndNoneIsLostWhileAChildStarts) {
  const fs::path log = root_.path() / "keys.txt";
  const pid_t probe = StartProgram({ProgramPath("KEYPROBE").string(), log.string()});
  const std::optional<std::string> window = display_->FindWindow("parade-screen", 20s);
  ASSERT_TRUE(window) << "no window appeared";

  display_->TypeText(*window, "aZ5 ");
  // F2 is the window's own (reading aloud): the program never sees it.
  display_->PressKeys(*window,
                      {"Return", "BackSpace", "F1", "F2", "Up", "Down", "Left", "Right", "F2"});
  // "c" starts a child program that runs a second; these keys come while it starts and runs.
  display_->TypeText(*window, "cxy");
  display_->PressKeys(*window, {"Up", "Escape"});

  EXPECT_EQ(AwaitExit(probe, 20s), 0);
  const std::vector<std::string> expected = {"97",   "90",   "53",   "32",   "13",   "8",
                                             "0,59", "0,72", "0,80", "0,75", "0,77", "99",
                                             "120",  "121",  "0,72", "27"};
  EXPECT_EQ(ReadLines(log), expected);
  EXPECT_TRUE(LeftBehind().empty());
}

TEST_F(WindowTest, TextScreenShowsItsColoursInsideItsBorder) {
  const pid_t probe =
      StartProgram({ProgramPath("KEYPROBE").string(), (root_.path() / "keys").string()});
  const std::optional<std::string> window = display_->FindWindow("parade-screen", 20s);
  ASSERT_TRUE(window) << "no window appeared";
  display_->TypeText(*window, "t");

  // Yellow text on blue in a red border: a blank cell far from the text, and the band.
  const auto shows = [](const Screenshot& image, int x, int y, int colour) {
    const unsigned char* got = image.At(x, y);
    const std::uint8_t* want = kDefaultPalette[colour];
    for (int channel = 0; channel < 3; ++channel) {
      if (std::abs(got[channel] - want[channel]) > 2) return false;
    }
    return true;
  };
  bool text_screen = false;
  std::optional<Screenshot> shot;
  for (int attempt = 0; attempt < 50 && !text_screen; ++attempt) {
    std::this_thread::sleep_for(50ms);
    shot = TakeScreenshot(*display_, *window);
    if (!shot) continue;
    const ScreenPlacement placement = PlaceScreen(shot->width, shot->height);
    const PixelRectangle& screen = placement.screen;
    const PixelRectangle& monitor = placement.monitor;
    text_screen = shows(*shot, screen.x + screen.width / 2, screen.y + screen.height / 2, 1) &&
                  shows(*shot, monitor.x + 2, monitor.y + monitor.height / 2, 4) &&
                  shows(*shot, monitor.x + monitor.width / 2, monitor.y + 2, 4);
  }
  EXPECT_TRUE(text_screen) << "no blue text screen in a red border";

  display_->PressKeys(*window, {"Escape"});
  EXPECT_EQ(AwaitExit(probe, 10s), 0);
  EXPECT_TRUE(LeftBehind().empty());
}

TEST_F(WindowTest, SleepsUntilTheConsoleChangesAndThenDrawsIt) {
  const fs::path log = root_.path() / "keys.txt";
  const pid_t probe = StartProgram({ProgramPath("KEYPROBE").string(), log.string()});
  const std::optional<std::string> window = display_->FindWindow("parade-screen", 20s);
  ASSERT_TRUE(window) << "no window appeared";
  std::this_thread::sleep_for(1s);
  pid_t screen = 0;
  for (const pid_t pid : SessionProcesses(root_.path())) {
    if (pid != probe) screen = pid;
  }
  ASSERT_NE(screen, 0);

  // With nothing changing the window does not wake at all: a frame timer would wake it
  // dozens of times in these two seconds.
  const long before = Sleeps(screen);
  std::this_thread::sleep_for(2s);
  EXPECT_LE(Sleeps(screen) - before, 4);

  // The probe repaints its corner for a key: the change is on the screen without any timer.
  const auto corner = [&](const Screenshot& image) {
    const PixelRectangle area = PlaceScreen(image.width, image.height).screen;
    const unsigned char* pixel = image.At(area.x + 40 * area.width / kScreenWidth,
                                          area.y + 35 * area.height / kScreenHeight);
    return std::vector<int>{pixel[0], pixel[1], pixel[2]};
  };
  const std::optional<Screenshot> black = TakeScreenshot(*display_, *window);
  ASSERT_TRUE(black);
  display_->TypeText(*window, "a");
  bool drawn = false;
  for (int attempt = 0; attempt < 100 && !drawn; ++attempt) {
    const std::optional<Screenshot> shot = TakeScreenshot(*display_, *window);
    drawn = shot && corner(*shot) != corner(*black);
    if (!drawn) std::this_thread::sleep_for(20ms);
  }
  EXPECT_TRUE(drawn) << "the key's change was never drawn";

  display_->PressKeys(*window, {"Escape"});
  EXPECT_EQ(AwaitExit(probe, 10s), 0);
  EXPECT_TRUE(LeftBehind().empty());
}

TEST_F(WindowTest, WithoutSoundTheWindowSaysSoInOneLine) {
  // A sound device that cannot open on any machine: ALSA's library complains as it would
  // without a sound card.
  const fs::path errors = root_.path() / "errors.txt";
  const pid_t probe =
      StartProgram({ProgramPath("KEYPROBE").string(), (root_.path() / "keys").string()},
                   {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "parade-no-such-device"}}, errors);
  const std::optional<std::string> window = display_->FindWindow("parade-screen", 20s);
  ASSERT_TRUE(window) << "no window appeared";
  display_->PressKeys(*window, {"Escape"});
  EXPECT_EQ(AwaitExit(probe, 10s), 0);
  EXPECT_TRUE(LeftBehind().empty());

  const std::vector<std::string> lines = ReadLines(errors);
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_TRUE(lines[0].starts_with("parade-screen: geen geluid (")) << lines[0];
}

TEST_F(WindowTest, F2ReadsAloudAndF2AgainStopsIt) {
  // SDL's disk driver writes what the sound card would have played.
  const DiskAudio audio(root_.path() / "played.raw");
  const pid_t main_program =
      StartProgram({ProgramPath("WDSPEL0").string()},
                   {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", audio.file().string()}});
  const std::optional<std::string> window = display_->FindWindow("parade-screen", 20s);
  ASSERT_TRUE(window) << "no window appeared";
  // Off by default: the opening and the main menu come and nothing is said.
  std::this_thread::sleep_for(3s);
  EXPECT_FALSE(audio.LoudAfter(0));

  display_->PressKeys(*window, {"F2"});
  EXPECT_TRUE(audio.HeardAfter(0, 10s)) << "nothing was said after F2";
  display_->PressKeys(*window, {"F2"});
  std::this_thread::sleep_for(300ms);
  const std::size_t stopped = audio.Played().size();
  std::this_thread::sleep_for(1s);
  EXPECT_FALSE(audio.LoudAfter(stopped)) << "still speaking after F2 again";

  // Stop, and a key for the farewell once it is shown (a key typed before is thrown away).
  display_->TypeText(*window, "0");
  std::this_thread::sleep_for(2s);
  display_->TypeText(*window, " ");
  EXPECT_EQ(AwaitExit(main_program, 20s), 0);
  EXPECT_TRUE(LeftBehind().empty());
}

TEST_F(WindowTest, ClosingTheWindowEndsEveryProgramAtOnce) {
  const fs::path log = root_.path() / "keys.txt";
  const pid_t probe = StartProgram({ProgramPath("KEYPROBE").string(), log.string()});
  const std::optional<std::string> window = display_->FindWindow("parade-screen", 20s);
  ASSERT_TRUE(window) << "no window appeared";
  // Close while the child program runs: both programs and the window must go.
  display_->TypeText(*window, "c");
  for (int attempt = 0; attempt < 100 && ReadLines(log).empty(); ++attempt) {
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_TRUE(RequestClose(display_->name(), *window));

  EXPECT_TRUE(AwaitExit(probe, 10s).has_value());
  EXPECT_TRUE(LeftBehind().empty());
}

// A program waiting for a key ends by itself, unwinding and closing its files, however the
// session ends: the window closed, or a signal to the program.
TEST_F(WindowTest, EndingTheSessionLetsAWaitingProgramEndByItself) {
  for (const bool by_signal : {false, true}) {
    SCOPED_TRACE(by_signal ? "SIGTERM to the program" : "the window closed");
    const pid_t probe =
        StartProgram({ProgramPath("KEYPROBE").string(), (root_.path() / "keys.txt").string()});
    const std::optional<std::string> window = display_->FindWindow("parade-screen", 20s);
    ASSERT_TRUE(window) << "no window appeared";
    std::this_thread::sleep_for(300ms);  // past the first screen, waiting for a key

    if (by_signal) {
      kill(probe, SIGTERM);
    } else {
      ASSERT_TRUE(RequestClose(display_->name(), *window));
    }

    EXPECT_EQ(AwaitExit(probe, 10s), 1);  // its own end, not 128 + the signal
    EXPECT_TRUE(LeftBehind().empty());
  }
}

}  // namespace
}  // namespace parade::testing
