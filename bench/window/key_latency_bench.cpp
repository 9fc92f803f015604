// The time from a key sent to the window to the change it makes on the screen: KEYPROBE
// repaints its corner in the next colour for every key. The key goes to the window as the X
// server delivers one; the screen is read back from the server until the corner has changed.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "shared/monitor/screen_geometry.h"
#include "tests/support/platform_fixture.h"
#include "tests/window/session_processes.h"

// Last: Xlib's macros would break the headers above.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
// clang-format on

namespace {

using Clock = std::chrono::steady_clock;

unsigned long PixelAt(Display* display, Window window, int x, int y) {
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return 0;
  const unsigned long pixel = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return pixel;
}

void SendKey(Display* display, Window window, KeyCode code) {
  XKeyEvent key{};
  key.display = display;
  key.window = window;
  key.root = DefaultRootWindow(display);
  key.same_screen = True;
  key.keycode = code;
  key.time = CurrentTime;
  for (const int type : {KeyPress, KeyRelease}) {
    key.type = type;
    XSendEvent(display, window, True, KeyPressMask | KeyReleaseMask,
               reinterpret_cast<XEvent*>(&key));
  }
  XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace parade::testing;
  using namespace std::chrono_literals;
  const int keys = argc > 1 ? std::max(1, std::atoi(argv[1])) : 41;
  if (!VirtualDisplay::Installed()) {
    std::fprintf(stderr, "key-latency-bench: Xvfb, xdotool and ImageMagick are needed\n");
    return 2;
  }
  VirtualDisplay virtual_display;
  TemporaryRoot root;
  EnvironmentChanges environment = virtual_display.Environment();
  environment["PARADE_ROOT"] = root.path().string();
  environment["PARADE_CONSOLE"] = std::nullopt;
  environment["SDL_AUDIODRIVER"] = "dummy";
  const pid_t probe =
      Start({ProgramPath("KEYPROBE").string(), (root.path() / "keys").string()}, environment);
  const auto found = virtual_display.FindWindow("parade-screen", 20s);
  if (probe == 0 || !found) {
    std::fprintf(stderr, "key-latency-bench: the program or its window did not start\n");
    return 1;
  }
  Display* display = XOpenDisplay(virtual_display.name().c_str());
  const auto window = static_cast<Window>(std::stoul(*found));
  std::this_thread::sleep_for(1s);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  const parade::PixelRectangle screen =
      parade::PlaceScreen(attributes.width, attributes.height).screen;
  // The middle of the corner of 80x70 pixels that the probe repaints.
  const int x = screen.x + 40 * screen.width / parade::kScreenWidth;
  const int y = screen.y + 35 * screen.height / parade::kScreenHeight;
  const KeyCode code = XKeysymToKeycode(display, XK_a);

  std::vector<double> latencies;
  int lost = 0;
  for (int run = -3; run < keys; ++run) {  // three warm-up keys are not counted
    const unsigned long before = PixelAt(display, window, x, y);
    const auto start = Clock::now();
    SendKey(display, window, code);
    bool changed = false;
    while (!changed && Clock::now() - start < 2s)
      changed = PixelAt(display, window, x, y) != before;
    const double milliseconds =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (run < 0) continue;
    if (changed) {
      latencies.push_back(milliseconds);
    } else {
      ++lost;
    }
    std::this_thread::sleep_for(60ms);  // the window settles, as between a pupil's keys
  }
  std::sort(latencies.begin(), latencies.end());
  if (latencies.empty()) {
    std::fprintf(stderr, "key-latency-bench: no key changed the screen\n");
    return 1;
  }
  const double median = latencies[latencies.size() / 2];
  std::printf("key to screen: median %.2f ms over %zu keys (%d without a change), worst %.2f ms\n",
              median, latencies.size(), lost, latencies.back());
  std::printf("key to screen / aim of 8 ms  %6.3f   (aim: at most 1)\n", median / 8.0);
  XCloseDisplay(display);
  kill(probe, SIGTERM);
  AwaitExit(probe, 5s);
  return 0;
}
