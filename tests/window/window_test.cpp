// The window as a user meets it: started by a program from a terminal, showing the picture,
// taking keys, and leaving nothing behind when the session ends.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "shared/host/native/child_process.h"
#include "shared/machine/console.h"
#include "shared/monitor/screen_geometry.h"
#include "shared/png/indexed_png.h"
#include "shared/typing/typed_text.h"
#include "shared/typing/typist.h"
#include "tests/speech/disk_audio.h"
#include "tests/support/platform_fixture.h"
#include "tests/window/close_request.h"
#include "tests/window/keyboard_mapping.h"
#include "tests/window/screen_comparison.h"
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

TEST_F(WindowTest, WithoutSoundTheWindowSaysSoInOneLineOfDutch) {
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
  EXPECT_EQ(lines[0], "parade-screen: geen geluid: er is geen geluidskaart gevonden");
}

// SDL's own reason, in English, is for whoever asks for it.
TEST_F(WindowTest, WithoutSoundAVerboseWindowAddsSdlsReason) {
  const fs::path errors = root_.path() / "errors.txt";
  const pid_t probe = StartProgram(
      {ProgramPath("KEYPROBE").string(), (root_.path() / "keys").string()},
      {{"SDL_AUDIODRIVER", "alsa"}, {"AUDIODEV", "parade-no-such-device"}, {"PARADE_VERBOSE", "1"}},
      errors);
  const std::optional<std::string> window = display_->FindWindow("parade-screen", 20s);
  ASSERT_TRUE(window) << "no window appeared";
  display_->PressKeys(*window, {"Escape"});
  EXPECT_EQ(AwaitExit(probe, 10s), 0);
  const std::vector<std::string> lines = ReadLines(errors);
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_TRUE(
      lines[0].starts_with("parade-screen: geen geluid: er is geen geluidskaart gevonden (SDL: "))
      << lines[0];
  EXPECT_GT(lines[0].size(), std::string("parade-screen: geen geluid: er is geen geluidskaart "
                                         "gevonden (SDL: )")
                                 .size());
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

// The window's icon as the window manager reads it: width, height, then a pixel (alpha, red,
// green, blue from the high byte) after the other.
std::vector<std::uint32_t> WindowIcon(const VirtualDisplay& display, const std::string& window) {
  std::vector<std::uint32_t> numbers;
  const std::string line = Output(
      {"xprop", "-id", window, "-notype", "-f", "_NET_WM_ICON", "32c", "=$0+\n", "_NET_WM_ICON"},
      display.Environment());
  std::istringstream values(line.substr(line.find('=') + 1));
  for (std::string value; std::getline(values, value, ',');) {
    numbers.push_back(static_cast<std::uint32_t>(std::stoul(value)));
  }
  return numbers;
}

// What a teacher sees of the window on a laptop's 1366x768 screen: always the title
// "Wimpelparade" whichever program runs, the package's own icon, and a window at 4:3 that fits
// on the screen with the title bar above it.
TEST(LaptopWindow, IsTitledWimpelparadeWithThePackagesIconAndFitsTheScreen) {
  if (!VirtualDisplay::Installed()) GTEST_SKIP() << "Xvfb, xdotool, ImageMagick or xprop missing";
  const VirtualDisplay display("1366x768");
  ASSERT_TRUE(display.running()) << "Xvfb did not start";
  const TemporaryRoot root;
  EnvironmentChanges environment = display.Environment();
  environment["PARADE_ROOT"] = root.path().string();
  environment["PARADE_CONSOLE"] = std::nullopt;
  environment["SDL_AUDIODRIVER"] = "dummy";
  environment["LC_ALL"] = "C";
  const fs::path log = root.path() / "keys.txt";
  const pid_t probe = Start({ProgramPath("KEYPROBE").string(), log.string()}, environment);
  const std::optional<std::string> window = display.FindWindow("parade-screen", 20s);
  ASSERT_TRUE(window) << "no window appeared";

  // "c" starts the probe's child program: the title stays while it runs.
  display.TypeText(*window, "c");
  for (int attempt = 0; attempt < 100 && ReadLines(log).empty(); ++attempt) {
    std::this_thread::sleep_for(10ms);
  }
  std::this_thread::sleep_for(600ms);
  EXPECT_EQ(display.WindowTitle(*window), "Wimpelparade");
  EXPECT_EQ(display.WindowProperty(*window, "WM_NAME"), "WM_NAME(STRING) = \"Wimpelparade\"");
  EXPECT_EQ(display.WindowProperty(*window, "_NET_WM_NAME"),
            "_NET_WM_NAME(UTF8_STRING) = \"Wimpelparade\"");

  const std::optional<std::pair<int, int>> size = display.WindowSize(*window);
  ASSERT_TRUE(size);
  const auto [width, height] = *size;
  EXPECT_NEAR(static_cast<double>(width) / height, 4.0 / 3.0, 0.01) << width << "x" << height;
  constexpr int kTitleBar = 40;  // a desktop's title bar and frame, generously
  EXPECT_LE(height + kTitleBar, 768) << width << "x" << height;
  EXPECT_GE(height, 768 * 8 / 10) << "the window uses the screen it has";

  // The icon is the package's, drawn by rsvg-convert for the menu from the same drawing.
  const std::vector<std::uint32_t> icon = WindowIcon(display, *window);
  ASSERT_GE(icon.size(), 2u);
  const std::uint32_t icon_size = icon[0];
  ASSERT_EQ(icon[1], icon_size);
  ASSERT_EQ(icon.size(), 2 + icon_size * icon_size);
  const std::string menu_icon = Output({"convert",
                                        PARADE_ICON_DIRECTORY "/" + std::to_string(icon_size) +
                                            "x" + std::to_string(icon_size) + "/wimpelparade.png",
                                        "-depth", "8", "rgba:-"},
                                       {});
  ASSERT_EQ(menu_icon.size(), 4 * icon_size * icon_size);
  int differing = 0;
  int opaque = 0;
  for (std::size_t i = 0; i < icon_size * icon_size; ++i) {
    const std::uint32_t pixel = icon[2 + i];
    const auto* rgba = reinterpret_cast<const unsigned char*>(&menu_icon[4 * i]);
    const int alpha = static_cast<int>(pixel >> 24);
    if (std::abs(alpha - rgba[3]) > 2) ++differing;
    if (alpha < 128) continue;
    ++opaque;
    for (int channel = 0; channel < 3; ++channel) {
      const int value = static_cast<int>(pixel >> (16 - 8 * channel) & 0xFF);
      if (std::abs(value - rgba[channel]) > 8) {
        ++differing;
        break;
      }
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(opaque, static_cast<int>(icon_size * icon_size / 8)) << "an icon with something on it";

  display.PressKeys(*window, {"Escape"});
  EXPECT_EQ(AwaitExit(probe, 10s), 0);
}

std::string Utf8Of(char32_t character) {
  std::string text;
  if (character < 0x80) return std::string(1, static_cast<char>(character));
  if (character < 0x800) {
    text += static_cast<char>(0xC0 | character >> 6);
  } else {
    if (character < 0x10000) {
      text += static_cast<char>(0xE0 | character >> 12);
    } else {
      text += static_cast<char>(0xF0 | character >> 18);
      text += static_cast<char>(0x80 | (character >> 12 & 0x3F));
    }
    text += static_cast<char>(0x80 | (character >> 6 & 0x3F));
  }
  return text + static_cast<char>(0x80 | (character & 0x3F));
}

// The names of a Dutch class as a teacher types them in the window, each letter with a
// diacritic as its base letter (tests/typing/names-with-diacritics.txt).
TEST_F(WindowTest, NamesWithDiacriticsAreKeptWithTheirBaseLetters) {
  std::ifstream table(PARADE_NAMES_WITH_DIACRITICS);
  std::vector<std::pair<std::string, std::string>> names;
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    names.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  ASSERT_FALSE(names.empty());
  ASSERT_EQ(RunTool({ProgramPath("parade-setup").string(), root_.path().string()}, {}, 20s).status,
            0);
  std::string ini = root_.Read("parade.ini");
  ini.replace(ini.find("\npacing = period"), 16, "\npacing = fast");
  root_.Write("parade.ini", ini);

  // The letters of the names on keys of their own, as on a keyboard of the class's languages.
  std::vector<char32_t> letters;
  for (const auto& [typed, stored] : names) {
    for (const char32_t character : CharactersOf(typed)) letters.push_back(character);
  }
  ASSERT_TRUE(MapCharactersToKeys(display_->name(), letters));
  const pid_t program = StartProgram({ProgramPath("WDSPEL0").string()}, {{"LC_ALL", "C.UTF-8"}},
                                     root_.path() / "errors.txt");
  const std::optional<std::string> window = display_->FindWindow("parade-screen", 20s);
  ASSERT_TRUE(window) << "no window appeared";
  // Keys typed before the main menu are not for it: the teacher waits until it is there.
  const ScreenImage main_menu = ReadIndexedPng(PARADE_GOLDEN_MAIN_MENU);
  bool at_main_menu = false;
  for (int attempt = 0; attempt < 200 && !at_main_menu; ++attempt) {
    std::this_thread::sleep_for(50ms);
    const std::optional<Screenshot> shot = TakeScreenshot(*display_, *window);
    if (!shot) continue;
    const Comparison comparison = CompareWithGolden(*shot, main_menu);
    at_main_menu = comparison.compared > 0 && comparison.different == 0;
  }
  ASSERT_TRUE(at_main_menu) << "the main menu never appeared";
  // Each prompt clears the keys typed ahead, as the original's did: the teacher types each key
  // when the program waits for it, asleep on the console's futex as the kernel tells (a program
  // asleep on anything else, a lock or a disk, is not waiting for a key).
  const auto waiting_for_a_key = [&] {
    const std::optional<HostProcess> process = HostProcessOf(program);
    std::ifstream wait_channel("/proc/" + std::to_string(program) + "/wchan");
    std::string channel;
    std::getline(wait_channel, channel);
    return process && process->state == 'S' && channel.find("futex") != std::string::npos;
  };
  const auto type = [&](const std::string& text, bool named_key = false) {
    // A tenth of a second asleep: longer than the program waits for the console's lock while
    // the window reads the screen.
    for (int quiet = 0, attempt = 0; quiet < 5 && attempt < 1000; ++attempt) {
      std::this_thread::sleep_for(20ms);
      quiet = waiting_for_a_key() ? quiet + 1 : 0;
    }
    if (named_key) {
      display_->PressKeys(*window, {text});
    } else {
      display_->TypeText(*window, text);
    }
  };
  // To the teacher menu's "add names"; each name then confirmed, and more names wanted.
  for (const char* key : {"2", "W", "2"}) type(key);
  std::string expected;
  for (std::size_t i = 0; i < names.size(); ++i) {
    for (const char32_t character : CharactersOf(names[i].first)) {
      type(Utf8Of(character));
      // The window holds back a ligature's second letter; the teacher types on after it.
      const std::size_t keys = KeysFromTypedCharacter(character).size();
      if (keys > 1) std::this_thread::sleep_for(keys * std::chrono::milliseconds(Typist::kPauseMs));
    }
    type("Return", true);
    type("j");
    type(i + 1 < names.size() ? "j" : "n");
    std::string record = names[i].second;
    record.resize(30, ' ');
    expected += record;
  }
  std::string stored;
  for (int attempt = 0; attempt < 200 && stored.size() < expected.size(); ++attempt) {
    std::this_thread::sleep_for(50ms);
    stored = root_.Read("naam.dat");
  }
  EXPECT_EQ(stored, expected) << root_.Read("errors.txt");

  ASSERT_TRUE(RequestClose(display_->name(), *window));
  EXPECT_TRUE(AwaitExit(program, 10s).has_value());
  EXPECT_TRUE(LeftBehind().empty());
}

}  // namespace
}  // namespace parade::testing
