// parade-screen: the monitor, keyboard and speaker of a console. It shows what the programs
// draw, puts the keys typed into the console's key ring, sounds their beeps and reads their
// texts aloud; it never draws into the display pages itself.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>

#include "frontend/console_watch.h"
#include "frontend/key_mapping.h"
#include "frontend/screen_window.h"
#include "frontend/session_watch.h"
#include "frontend/speaker.h"
#include "frontend/window_speech.h"
#include "shared/host/native/session_end.h"
#include "shared/machine/console.h"
#include "shared/machine/screen_image.h"
#include "shared/typing/typed_text.h"
#include "shared/typing/typist.h"

namespace parade {
namespace {

// Everything that decides what the monitor shows.
struct ShownState {
  std::uint64_t display_changes;
  ShownScreen screen;

  bool operator==(const ShownState& other) const = default;
};

ShownState ReadShownState(const Console& console) {
  return {console.DisplayChanges(), console.Shown()};
}

enum class EventOutcome { kGoOn, kRedraw, kClose };

// Keys go to the console as a typist would type them (shared/typing/typist.h).
void Type(Console& console, Typist& typist, std::span<const std::uint16_t> keys) {
  for (const std::uint16_t key : typist.Type(keys, static_cast<std::int64_t>(SDL_GetTicks64()))) {
    console.PushKey(key);
  }
}

EventOutcome HandleEvent(const SDL_Event& event, Console& console, ScreenWindow& window,
                         WindowSpeech& speech, Typist& typist) {
  switch (event.type) {
    case SDL_QUIT:
      return EventOutcome::kClose;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) return EventOutcome::kClose;
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        return EventOutcome::kRedraw;
      }
      return EventOutcome::kGoOn;
    case SDL_KEYDOWN:
      if (IsFullScreenToggle(event.key)) {
        if (!event.key.repeat) window.ToggleFullScreen();
      } else if (IsReadAloudToggle(event.key)) {
        if (!event.key.repeat) speech.Toggle();
      } else if (const auto key = KeyFromKeyDown(event.key)) {
        speech.Hush();
        Type(console, typist, {&*key, 1});
      }
      return EventOutcome::kGoOn;
    case SDL_TEXTINPUT:
      for (const char32_t character : CharactersOf(event.text.text)) {
        speech.Hush();
        Type(console, typist, KeysFromTypedCharacter(character));
      }
      return EventOutcome::kGoOn;
    default:
      return EventOutcome::kGoOn;
  }
}

int Run(Console& console) {
  ScreenWindow window;
  Speaker speaker;
  WindowSpeech speech(console, speaker.available());
  SessionWatch session(console);
  Typist typist;
  SDL_StartTextInput();

  ConsoleWatch watch(console);  // before the first look, so that no change is missed
  auto image = std::make_unique<ScreenImage>();
  ShownState shown = ReadShownState(console);
  RenderShownScreen(console, *image);
  window.Show(*image, shown.screen.palette, shown.screen.border_colour);
  std::uint64_t beeps_heard = console.Beeps();

  // The window sleeps on its events: the console's changes and the session's endings come
  // as events of the watch. Only a tone playing out and a key held back wake it on time.
  for (;;) {
    bool redraw = false;
    bool close = false;
    std::optional<Uint64> due_in = speaker.PauseDueIn();
    if (const auto key_due = typist.NextDueIn(static_cast<std::int64_t>(SDL_GetTicks64()))) {
      const auto key_due_ms = static_cast<Uint64>(*key_due);
      due_in = due_in ? std::min(*due_in, key_due_ms) : key_due_ms;
    }
    SDL_Event event;
    const int woken =
        due_in ? SDL_WaitEventTimeout(&event, static_cast<int>(*due_in)) : SDL_WaitEvent(&event);
    if (woken != 0) {
      do {
        if (watch.IsOurs(event)) {
          watch.Taken();
          continue;
        }
        const EventOutcome outcome = HandleEvent(event, console, window, speech, typist);
        redraw |= outcome == EventOutcome::kRedraw;
        close |= outcome == EventOutcome::kClose;
      } while (SDL_PollEvent(&event) != 0);
    }
    if (close) {
      EndSession(console);
      return 0;
    }
    if (session.Ended(watch.ProcessEnded())) return 0;

    for (const std::uint16_t key : typist.Due(static_cast<std::int64_t>(SDL_GetTicks64()))) {
      console.PushKey(key);
    }
    for (const std::uint64_t beeps = console.Beeps(); beeps_heard < beeps; ++beeps_heard) {
      speaker.Beep();
    }
    speaker.PauseWhenSilent();
    speech.Follow();

    const ShownState now = ReadShownState(console);
    if (!(now == shown)) {
      shown = now;
      RenderShownScreen(console, *image);
      window.Show(*image, shown.screen.palette, shown.screen.border_colour);
    } else if (redraw) {
      window.Present();
    }
  }
}

}  // namespace
}  // namespace parade

int main() {
  std::unique_ptr<parade::Console> console = parade::Console::AttachFromEnvironment();
  if (!console) {
    std::fprintf(stderr,
                 "parade-screen: geen console gevonden; dit venster opent vanzelf wanneer u een "
                 "programma zoals WDSPEL0 start.\n");
    return 2;
  }
  // Ending on a signal is the default behaviour, not a request to close the session.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_APP_NAME, "Wimpelparade");
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "parade-screen: %s\n", SDL_GetError());
    return 1;
  }
  int status = 0;
  try {
    status = parade::Run(*console);
  } catch (const std::runtime_error& error) {
    // Without a window the programs could not be seen or answered: end them.
    std::fprintf(stderr, "parade-screen: %s\n", error.what());
    parade::EndSession(*console, {.attach_wait = std::chrono::seconds{2}});
    status = 1;
  }
  SDL_Quit();
  return status;
}
