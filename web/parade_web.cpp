// The Wimpelparade in a web page. The root (C:\Parade\) lives in the browser's IndexedDB;
// every program runs in place on one console in the module's memory; the page (page.js)
// shows that console on a canvas, feeds it keys and sounds its beeps through the functions
// below, which it calls while the program waits.
//
// Arguments, from the page's address (see web/README.md):
//   --clock MILLISECONDS  a virtual clock starting then (since the epoch), as parade-play's
//                         --time; the page takes it from the address as local time
//   --scripted                     wait points as under parade-play, for the browser test
#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "programs/program_table.h"
#include "shared/host/settings_file.h"
#include "shared/machine/file_io.h"
#include "shared/machine/screen_image.h"
#include "shared/monitor/screen_geometry.h"
#include "shared/rootsetup/root_setup.h"
#include "shared/speech/speech_follower.h"
#include "shared/typing/typed_text.h"
#include "shared/typing/typist.h"

namespace parade {
namespace {

constexpr const char* kRoot = "/parade";
// The page puts the pictures here before the module starts.
constexpr const char* kPictures = "/pictures";

// clang-format off
// Mounts the root kept in IndexedDB and reads it in.
// The linked class's events are kept beside it (web/class_sync.js).
EM_ASYNC_JS(int, LoadRoot, (), {
  FS.mkdir('/parade');
  FS.mount(IDBFS, {}, '/parade');
  FS.mkdir('/klassync');
  FS.mount(IDBFS, {}, '/klassync');
  return await new Promise(function(resolve) {
    FS.syncfs(true, function(error) { resolve(error ? 1 : 0); });
  });
});

// The root is read in: the page may look at the class's files and what it keeps beside them
// (a linked class's sync is ready before the programs start).
EM_ASYNC_JS(void, RootLoaded, (), {
  if (Module["parade"].loaded) await Module["parade"].loaded(Module);
});

// A message for the user beside the canvas, when the programs cannot start or have ended.
EM_JS(void, Say, (const char* text, int ended), {
  Module["parade"].say(UTF8ToString(text), ended !== 0);
});

// The root is ready and the main program starts (the benchmark's mark).
EM_JS(void, ProgramsStart, (), {
  if (Module["parade"].programsStart) Module["parade"].programsStart();
});
// clang-format on

// Everything that decides what the monitor shows: when it changes, the screen is drawn anew.
struct ShownState {
  std::uint64_t display_changes;
  ShownScreen screen;

  bool operator==(const ShownState& other) const = default;
};

struct Page {
  std::unique_ptr<Console> console;
  Typist typist;  // keys go on as the window's do (shared/typing/typist.h)
  ScreenImage image{};
  ShownState shown{};
  bool drawn = false;
  SpeechFollower follower;
  std::uint64_t heard = 0;                    // the utterances the follower has taken
  std::string speech_steps;                   // what to say, not yet handed to the page
  const InPlaceLauncher* launcher = nullptr;  // while the programs run
};
Page page;

void AddSpeechStep(const SpeechFollower::Step& step) {
  page.speech_steps += (step.cut ? '1' : '0') + step.text + '\n';
}

void FollowUtterances() {
  for (Utterance& utterance : page.console->UtterancesAfter(page.heard)) {
    page.heard = utterance.number;
    const auto step =
        page.follower.Take(utterance.screen, std::move(utterance.text), page.console->ReadAloud());
    if (step) AddSpeechStep(*step);
  }
}

bool FlushRoot() {
  const Descriptor root(open(kRoot, O_RDONLY | O_DIRECTORY));
  return root.get() >= 0 && FlushToDisk(root.get()) == 0;
}

int Run(int argc, char** argv) {
  ConsoleOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--clock" && i + 1 < argc) {
      options.virtual_clock = true;
      options.start_time_us = std::stoll(argv[++i]) * 1000;
    } else if (argument == "--scripted") {
      options.scripted = true;
    }
  }
  if (LoadRoot() != 0) {
    Say("De bestanden van de Wimpelparade in deze browser kunnen niet gelezen worden.", 1);
    return 1;
  }
  SetUpRoot(kRoot, kPictures,
            [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); });
  if (!FlushRoot()) {
    Say("De browser bewaart de bestanden van de Wimpelparade niet (is de opslag vol?).", 1);
    return 1;
  }
  RootLoaded();
  Settings settings;
  try {
    settings = LoadSettings(std::filesystem::path(kRoot) / "parade.ini");
  } catch (const SettingsError& error) {
    Say(error.what(), 1);
    return 1;
  }
  options.fast_pacing = settings.pacing == Pacing::kFast;
  options.read_aloud = settings.read_aloud;
  page.console = Console::CreateInProcess(options);
  InPlaceLauncher launcher(*page.console, kRoot, "/", settings, ProgramTable());
  page.launcher = &launcher;
  ProgramsStart();
  try {
    launcher.Launch("WDSPEL0", {}, Platform::kStandardOutput);
  } catch (const SessionEnded&) {
  }
  page.launcher = nullptr;
  Say("De Wimpelparade is afgesloten.", 1);
  return 0;
}

// Keys typed on the page, handed on as the typist lets them go.
void Type(std::span<const std::uint16_t> keys) {
  if (!page.console) return;
  for (const std::uint16_t key :
       page.typist.Type(keys, static_cast<std::int64_t>(emscripten_get_now()))) {
    page.console->PushKey(key);
  }
}

}  // namespace
}  // namespace parade

using parade::page;

// What the page calls. Each returns at once; none waits.
extern "C" {

EMSCRIPTEN_KEEPALIVE void parade_push_key(int key) {
  const auto dos_key = static_cast<std::uint16_t>(key);
  parade::Type({&dos_key, 1});
}

// A character the page's keyboard typed (a code point): the keys a DOS keyboard types for it.
EMSCRIPTEN_KEEPALIVE void parade_push_character(int character) {
  parade::Type(parade::KeysFromTypedCharacter(static_cast<char32_t>(character)));
}

// The keys held back that are due now go to the console; the page asks every frame.
EMSCRIPTEN_KEEPALIVE void parade_deliver_keys() {
  if (!page.console) return;
  for (const std::uint16_t key : page.typist.Due(static_cast<std::int64_t>(emscripten_get_now()))) {
    page.console->PushKey(key);
  }
}

// The shown screen as colour numbers, 640x350, when it changed since the last call; else 0.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* parade_changed_screen() {
  if (!page.console) return nullptr;
  parade::Console& console = *page.console;
  const parade::ShownState now{console.DisplayChanges(), console.Shown()};
  if (page.drawn && now == page.shown) return nullptr;
  page.shown = now;
  page.drawn = true;
  parade::RenderShownScreen(console, page.image);
  return page.image.data();
}

// The shown screen now, changed or not (the browser test's frame behind the canvas).
EMSCRIPTEN_KEEPALIVE const std::uint8_t* parade_shown_screen() {
  static parade::ScreenImage image{};
  if (page.console) parade::RenderShownScreen(*page.console, image);
  return image.data();
}

// The palette (16 x red, green, blue) and the border colour of the last screen given.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* parade_palette() {
  return &page.shown.screen.palette[0][0];
}
EMSCRIPTEN_KEEPALIVE int parade_border_colour() {
  return page.shown.screen.border_colour & 15;
}

EMSCRIPTEN_KEEPALIVE double parade_beeps() {
  return page.console ? static_cast<double>(page.console->Beeps()) : 0;
}

// Reading aloud, on or off for the session (the setting at the start, F2 after).
EMSCRIPTEN_KEEPALIVE int parade_read_aloud() {
  return page.console && page.console->ReadAloud() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void parade_set_read_aloud(int on) {
  if (!page.console) return;
  parade::FollowUtterances();
  page.console->SetReadAloud(on != 0);
  if (on == 0) return;
  for (const parade::SpeechFollower::Step& step : page.follower.TurnedOn())
    parade::AddSpeechStep(step);
}

// What to say of the utterances put since the last call, a line each: "1" + the text when it
// is to cut off what is being said, "0" + the text when it follows on.
EMSCRIPTEN_KEEPALIVE const char* parade_speech_steps() {
  static std::string steps;
  steps.clear();
  if (!page.console) return steps.c_str();
  parade::FollowUtterances();
  steps.swap(page.speech_steps);
  return steps.c_str();
}

// Where the 640x350 picture lies in a monitor area of the given size: x, y, width, height of
// the monitor, then of the screen, as the window places them.
EMSCRIPTEN_KEEPALIVE const int* parade_place_screen(int width, int height) {
  static int placed[8];
  const parade::ScreenPlacement placement = parade::PlaceScreen(width, height);
  const parade::PixelRectangle rectangles[2] = {placement.monitor, placement.screen};
  for (int i = 0; i < 2; ++i) {
    placed[4 * i] = rectangles[i].x;
    placed[4 * i + 1] = rectangles[i].y;
    placed[4 * i + 2] = rectangles[i].width;
    placed[4 * i + 3] = rectangles[i].height;
  }
  return placed;
}

// The program running now, for the key strip ("" before the first).
EMSCRIPTEN_KEEPALIVE const char* parade_running_program() {
  static std::string name;
  name.clear();
  if (page.console) {
    const auto programs = page.console->Programs();
    if (!programs.empty()) name = programs.back().name;
  }
  return name.c_str();
}

// The keys the waiting program takes, for the page's key strip: their number, then each as the
// page pushes it (a character, or 0x100 + scan code); -1 when the program has not said, 0 for
// any key.
EMSCRIPTEN_KEEPALIVE const int* parade_offered_keys() {
  static std::vector<int> keys;
  keys.assign(1, -1);
  if (!page.console) return keys.data();
  const std::optional<std::string> offered = page.console->OfferedKeys();
  if (!offered) return keys.data();
  for (std::size_t at = 0; at < offered->size(); ++at) {
    const auto character = static_cast<unsigned char>((*offered)[at]);
    if (character == 0 && at + 1 < offered->size()) {
      keys.push_back(parade::kExtendedKey | static_cast<unsigned char>((*offered)[++at]));
    } else {
      keys.push_back(character);
    }
  }
  keys[0] = static_cast<int>(keys.size() - 1);
  return keys.data();
}

// Whether a game is being played: one of the stalls' programs is running.
EMSCRIPTEN_KEEPALIVE int parade_game_running() {
  if (!page.console) return 0;
  for (const parade::AttachedProgram& program : page.console->Programs()) {
    if (program.name.size() == 7 && program.name.starts_with("WDSPEL") && program.name[6] >= '1' &&
        program.name[6] <= '7') {
      return 1;
    }
  }
  return 0;
}

// What the programs would say of the parade.ini of an archive the page is to load, put in
// /archief: "" when they take it.
EMSCRIPTEN_KEEPALIVE const char* parade_settings_error() {
  static std::string error;
  error.clear();
  try {
    parade::LoadSettings("/archief/parade.ini");
  } catch (const parade::SettingsError& refused) {
    error = refused.what();
  }
  return error.c_str();
}

// Whether the class's files may change under the programs now: no program holds a pupil's
// number or the register when the main program alone runs and shows its main menu (or when
// none runs).
EMSCRIPTEN_KEEPALIVE int parade_register_quiet() {
  if (page.launcher == nullptr) return 1;
  const auto& running = page.launcher->running();
  if (running.empty()) return 1;
  return running.size() == 1 && running[0]->trace.module_name == "WDMON";
}

// The browser test's hooks under --scripted, as parade-play drives a run.
EMSCRIPTEN_KEEPALIVE double parade_wait_points() {
  return page.console ? static_cast<double>(page.console->WaitPoints()) : 0;
}
EMSCRIPTEN_KEEPALIVE void parade_pass_wait_point() {
  if (page.console) page.console->PassWaitPoint();
}
// The console's clock, real or virtual, in seconds (the benchmark's pacing figure).
EMSCRIPTEN_KEEPALIVE double parade_clock_seconds() {
  return page.console ? static_cast<double>(page.console->NowMicroseconds()) / 1e6 : 0;
}
EMSCRIPTEN_KEEPALIVE void parade_advance_clock(double seconds) {
  if (page.console) page.console->AdvanceVirtualClock(static_cast<std::int64_t>(seconds * 1e6));
}

}  // extern "C"

int main(int argc, char** argv) {
  try {
    return parade::Run(argc, argv);
  } catch (const std::exception& error) {
    parade::Say((std::string("De Wimpelparade kan niet starten: ") + error.what()).c_str(), 1);
    return 1;
  }
}
