#include "tools/parade-play/game_setup.h"

#include <stdexcept>
#include <string>

#include "shared/pupilfiles/pupilfiles.h"
#include "shared/pupilfiles/register_lock.h"
#include "shared/screen/screen.h"

namespace parade {

namespace {

// The command interpreter would print "Bad command or file name" onto the frame and the
// loader's own message goes to NUL: say plainly what is missing instead.
void CheckPictureFontSource(const Platform::Host& host) {
  namespace fs = std::filesystem;
  if (!fs::exists(host.program_directory / "WDPL0") && !fs::exists(host.root / "WDPL0")) {
    throw std::runtime_error("--game-setup needs the picture loader WDPL0 in " +
                             host.program_directory.string());
  }
  if (!fs::exists(host.root / "pictures" / "WDPLB1.EXE")) {
    throw std::runtime_error("--game-setup needs picture 1: " +
                             (host.root / "pictures" / "WDPLB1.EXE").string() + " is missing");
  }
}

}  // namespace

std::unique_ptr<Platform> PrepareGame(Console& console, const Platform::Host& host, int pupil) {
  CheckPictureFontSource(host);
  auto platform = std::make_unique<Platform>(console, host, "parade-play");
  platform->SetGraphicsMode(kVisiblePage, kVisiblePage);
  ScreenFrame(*platform);
  platform->Shell(PictureCommandLine(1, 0, 280, 639, 349, 0, 280));
  TakeSessionPlace(*platform);
  const RegisterLock lock(*platform, LockKind::kShared);
  WriteHandOff(*platform, std::to_string(pupil), PupilAt(*platform, pupil));
  return platform;
}

}  // namespace parade
