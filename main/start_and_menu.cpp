#include "main/main_program.h"
#include "main/register_blocked.h"
#include "main/register_changes.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/pupilfiles/register_lock.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {
constexpr int kRevealRowBytes = 200;

void OpeningReveal(Platform& platform) {
  platform.SetDrawingPage(kHiddenPage);
  for (int d = 0; d <= 175; ++d) {
    platform.Capture(0, d, 387, d, static_cast<std::size_t>(kRevealRowBytes * d));
  }
  platform.SetDrawingPage(kVisiblePage);
  for (int d = 0; d <= 174; d += 2) {
    Delay(platform, 2);
    platform.Paste(113, 30 + d, PasteMode::kReplace, static_cast<std::size_t>(kRevealRowBytes * d));
    platform.Paste(113, 205 - d, PasteMode::kReplace,
                   static_cast<std::size_t>(kRevealRowBytes * (175 - d)));
  }
}

// Finishes a change of the register left on the way. One that cannot be finished is shown on
// the error screen; where the register can still be read as it stands the program goes on,
// changing nothing: false then.
bool RegisterMayChange(Platform& platform) {
  try {
    FinishRegisterChange(platform);
    return true;
  } catch (const RegisterBlocked& blocked) {
    if (!blocked.register_readable) throw;
    ErrorScreen(platform, blocked.number);
    platform.trace().note.clear();
    platform.SetGraphicsMode(kVisiblePage, kVisiblePage);
    ScreenFrame(platform);
    return false;
  }
}

// True when the register may change.
bool ProgramInit(Platform& platform) {
  SubId sub(platform, 122);
  platform.SetDrawingPage(kVisiblePage);
  platform.SetShownPage(kVisiblePage);
  platform.trace().kind = ProgramKind::kMainProgram;
  EnterModule(platform, "WDmonitor", 0);
  platform.SetFailureTrap(ErrorScreen);
  // Let go only while the main menu waits for a choice.
  HoldRegisterUse(platform);
  TakeSessionPlace(platform);
  RemoveHandOff(platform);
  const bool register_may_change = RegisterMayChange(platform);
  ShowPicture(platform, 1, 0, 280, 639, 349, 0, 280);
  StatusText(platform, "Even geduld A.U.B.");
  ShowPicture(platform, 1, 0, 0, 387, 175, 0, 0);
  ClearStatus(platform);
  OpeningReveal(platform);
  return register_may_change;
}

void Stop(Platform& platform) {
  platform.files().CloseAll();
  RemoveHandOff(platform);
  ShowPicture(platform, 19, 0, 0, 639, 349, 0, 0);
  platform.SetDrawingPage(kHiddenPage);
  platform.SetShownPage(kHiddenPage);
  WaitKeyFrom(platform, "");
  platform.SetTextMode(kWhite, kBlack, kBlack);
  platform.ClearScreen();
}

// The code key guards the teacher menu; only the letter itself, in upper case, opens it.
bool CodeKeyAccepted(Platform& platform) {
  CentredBox(platform, 1, 1, "Druk op de Code-toets.....");
  const std::string key = WaitKeyFrom(platform, "");
  return key == std::string(1, platform.settings().code_key);
}

// The main menu; with a register that may not change, only the overview behind the code
// key, since every game and the teacher menu's other choices change it.
void MainMenu(Platform& platform, MainState& state, bool register_may_change) {
  for (;;) {
    EnterModule(platform, "WDMON", 0);
    ClearStatus(platform);
    ClearMain(platform);
    ShowTitle(platform, "Van Wimpeldaal naar Wimpelparade");
    ShowPicture(platform, 1, 0, 176, 639, 275, 0, 176);
    CopyRegion(platform, 0, 176, 639, 275, 0, 220);
    ShowPicture(platform, 18, 0, 0, 200, 192, 0, 0);
    CopyRegion(platform, 0, 0, 200, 192, 430, 30);
    if (register_may_change) {
      MenuLines(platform,
                {"1)  Starten met verkeersprogramma", "2)  Leerkrachtenmenu", "0)  Stoppen"});
    } else {
      MenuLines(platform, {"1)  Overzicht (alleen inzien)", "0)  Stoppen"});
    }
    // Here no program holds a pupil's number or the register: the register's changes from
    // the class server may come in.
    platform.locks().LetGoOfRegisterUse();
    const std::string choice = ChooseKey(platform, register_may_change ? 2 : 1);
    HoldRegisterUse(platform);
    if (choice == "1" && register_may_change) {
      PupilMenu(platform, state);
    } else if (choice != "0") {
      if (!CodeKeyAccepted(platform)) {
        CentredBox(platform, 1, 1, "Dat is niet de juiste toets.....");
      } else {
        // The teacher reads for himself: nothing of the teacher's menus is read aloud.
        platform.program().teacher_part = true;
        if (register_may_change) {
          TeacherMenu(platform, state);
        } else {
          Overview(platform, state);
        }
        platform.program().teacher_part = false;
      }
    } else {
      return;
    }
  }
}
}  // namespace

void RunMainProgram(Platform& platform, std::span<char* const>) {
  MainState state;
  platform.SetGraphicsMode(kVisiblePage, kVisiblePage);
  ScreenFrame(platform);
  const bool register_may_change = ProgramInit(platform);
  MainMenu(platform, state, register_may_change);
  Stop(platform);
}

}  // namespace parade
