/*
 * Sets up an in-process console with the screen as a game expects it, and records what is drawn
 * there. Both constructors make a scripted console on a virtual clock, then a platform on it, and
 * end by framing the screen. Filming hangs on the clock: each time it is about to advance, the
 * watcher decides whether to keep a picture of the visible page.
 */
#include "tests/support/picture_console.h"

#include <cstdint>
#include <string>

#include "shared/host/native/native_launcher.h"
#include "shared/pcx/pcx_picture.h"
#include "shared/screen/screen.h"

namespace parade::testing {

namespace {
// 20 ms, a fiftieth of a second.
constexpr std::int64_t kFrameMicroseconds = 20000;

std::unique_ptr<Console> ScriptedConsole(std::int64_t start_time_us, bool fast_pacing) {
  ConsoleOptions options;
  options.virtual_clock = true;
  options.start_time_us = start_time_us;
  options.fast_pacing = fast_pacing;
  options.scripted = true;
  return Console::CreateInProcess(options);
}
}  // namespace

PictureConsole::PictureConsole() : console_(ScriptedConsole(0, true)) {
  platform_ = std::make_unique<Platform>(
      *console_, NativeHost(root_.path(), PARADE_PROGRAM_DIRECTORY, Settings{}), "test");
  FrameTheScreen();
}

PictureConsole::PictureConsole(std::span<const InPlaceProgram> programs,
                               const std::string& start_time)
    : console_(ScriptedConsole(LocalMicroseconds(start_time), false)) {
  for (const auto& picture : std::filesystem::directory_iterator(PARADE_PICTURES_DIRECTORY))
    std::filesystem::copy_file(picture.path(),
                               root_.path() / "pictures" / picture.path().filename());
  // Made before the platform, which takes its host from the launcher.
  launcher_ = std::make_unique<InPlaceLauncher>(*console_, root_.path(), PARADE_PROGRAM_DIRECTORY,
                                                Settings{}, programs);
  platform_ = std::make_unique<Platform>(*console_, launcher_->host(), "test");
  FrameTheScreen();
}

// The graphics mode comes first, as the rows and the frame are drawn in it.
void PictureConsole::FrameTheScreen() {
  platform_->SetGraphicsMode(kVisiblePage, kVisiblePage);
  LoadRows(1, 280, 349);
  ScreenFrame(*platform_);
}

void PictureConsole::LoadRows(int n, int y1, int y2) {
  const ScreenImage picture = ReadPcx(std::filesystem::path(PARADE_PICTURES_DIRECTORY) /
                                      ("WDPLB" + std::to_string(n) + ".EXE"));
  // Drawing goes to the hidden page only for the copy; the visible page is set again afterwards,
  // so later drawing lands where it is seen.
  platform_->SetDrawingPage(kHiddenPage);
  for (int y = y1; y <= y2; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) platform_->Fill(x, y, x, y, PixelAt(picture, x, y));
  }
  platform_->SetDrawingPage(kVisiblePage);
}

ScreenImage PictureConsole::Visible() const {
  ScreenImage image;
  RenderPage(*console_, kVisiblePage, image);
  return image;
}

ScreenImage PictureConsole::Hidden() const {
  ScreenImage image;
  RenderPage(*console_, kHiddenPage, image);
  return image;
}

void PictureConsole::FilmFrames() {
  // The watcher holds this object's address, so the object must stay in place while the clock
  // runs.
  console_->WatchVirtualClock(
      [this, next = console_->NowMicroseconds(),
       seen = console_->DisplayChanges()](std::int64_t microseconds) mutable {
        // A frame falls in the time that passes now: it shows the screen as it stands.
        const std::int64_t until = console_->NowMicroseconds() + microseconds;
        if (until < next) return;
        // The next multiple of 20000 after the time reached: 50000 gives 60000, and 60000 itself
        // gives 80000. A long delay that spans several frames yields one at most, since the screen
        // stands still meanwhile.
        next = until - until % kFrameMicroseconds + kFrameMicroseconds;
        const std::uint64_t changes = console_->DisplayChanges();
        if (changes == seen) return;
        seen = changes;
        frames_.push_back(Visible());
      });
}

}  // namespace parade::testing
