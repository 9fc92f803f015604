/*
 * Takes a chosen pupil round the fair: welcome, story, stall menu, game, and round again.
 * PupilMenu has the pupil chosen and then loops as long as FairMenu reports that a game was
 * started. The choice lives in MainState, but the register may change between screens, so the
 * helpers that need the pupil's number find it again under a shared lock. Their false means the
 * pupil is gone, which leads to ChosenPupilGone and out of the fair.
 */
#include <cmath>

#include "main/main_program.h"
#include "shared/directories.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/pupilfiles/register_lock.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {
// One row is what Launch needs to show a stall and start its game. In each row y2 is twice
// band_rows, so two bands cover the window: for stall 1, rows 0-139 land at y 35 and rows 139-278
// at y 174.
struct Stall {
  int location_code;
  const char* title;
  int picture;
  int x2, y2;     // the window (0,0)-(x2,y2)
  int band_rows;  // second value of e
  int xd, dy;     // where the bands land
  const char* program;
};

// Stall k is row k - 1.
constexpr Stall kStalls[] = {
    {6006, "Pas op...-borden", 6, 472, 278, 139, 83, 35, "WDSPEL1.EXE"},
    {6007, "Je mag hier niet...-borden", 8, 329, 282, 141, 155, 35, "WDSPEL2.EXE"},
    {6008, "Je moet hier...-borden", 12, 367, 266, 133, 136, 35, "WDSPEL3.EXE"},
    {6009, "Kijk hier is...-borden", 10, 368, 274, 137, 135, 35, "WDSPEL4.EXE"},
    {6010, "Overhoring.....", 17, 434, 282, 141, 100, 30, "WDSPEL5.EXE"},
    {6011, "Diashow.....", 16, 372, 264, 132, 135, 35, "WDSPEL6.EXE"},
    {6012, "Paalklimmen.....", 14, 289, 278, 139, 175, 30, "WDSPEL7.EXE"},
};

// Messages when stall 5, 6 or 7 is not open yet, by stall.
const char* const kGatingMessages[] = {
    "Je kunt nog niet aan de Overhoring beginnen./Je moet eerst de spellen 1, 2, 3 en 4 "
    "gespeeld hebben.",
    "Je kunt nog niet aan de Diashow beginnen./Je moet eerst de spellen 1, 2, 3, 4 en 5 "
    "gespeeld hebben.",
    "Je kunt nog niet aan het Paalklimmen beginnen./Je moet eerst de spellen 1, 2, 3, 4, 5 en 6 "
    "gespeeld hebben.",
};

// Slashes divide the lines. There are ten, the count FairMenu passes to CentredBox, so adding or
// dropping a stall changes that number too.
constexpr const char* kFairMenu =
    "Op de parade leer je alles over borden:/ /"
    "kraam 1 = Pas op...-borden/"
    "kraam 2 = Je mag hier niet...-borden/"
    "kraam 3 = Je moet hier...-borden/"
    "kraam 4 = Kijk hier is...-borden/"
    "kraam 5 = Overhoring...../"
    "kraam 6 = Diashow...../"
    "kraam 7 = Paalklimmen met 2 borden...../"
    "      0 = Terug naar het hoofdmenu";

// Needs pupil_number_text as FindChosenPupil has just set it, with the lock still held. The caller
// closes the file.
int OpenResultFile(RecordFiles& files, const MainState& state) {
  return files.Open(ResultFilePath(state.pupils.pupil_number_text), kResultRecordLength);
}

// The length of the chosen pupil's result file, found again under the register's lock; false
// when the pupil is gone.
bool ResultFileLength(Platform& platform, MainState& state, long& length) {
  // Held until the return: a deletion renames later pupils' files to the number before, so without
  // the lock the number could point to another pupil's file by the time it is opened.
  const RegisterLock lock(platform, LockKind::kShared);
  if (!FindChosenPupil(platform, state)) return false;
  RecordFiles& files = platform.files();
  const int file = OpenResultFile(files, state);
  length = files.Lof(file);
  files.Close(file);
  return true;
}

// Stall k opens once each of the games 1 .. k - 1 has a record. False when the pupil is gone.
bool StallOpen(Platform& platform, MainState& state, int k, bool& open) {
  // One star for each game still to be played: stall 5 starts with "****", and a record of game 3
  // makes it "** *".
  std::string marker(static_cast<std::size_t>(k - 1), '*');
  const RegisterLock lock(platform, LockKind::kShared);
  if (!FindChosenPupil(platform, state)) return false;
  RecordFiles& files = platform.files();
  const int file = OpenResultFile(files, state);
  const long records = std::lrint(static_cast<double>(files.Lof(file)) / kResultRecordLength);
  // Stops early once no star is left, so a long result file is seldom read to its end.
  for (long r = 1; r <= records && marker.find('*') != std::string::npos; ++r) {
    const int g = DecodeResultRecord(files.Get(file, r)).game_number;
    // Games from k on don't count towards stall k, and the range check keeps the index inside the
    // marker. A game played twice blanks the same place again.
    if (g >= 1 && g <= k - 1) marker[static_cast<std::size_t>(g - 1)] = ' ';
  }
  files.Close(file);
  open = marker.find('*') == std::string::npos;
  return true;
}

// The hand-off for the chosen pupil as it stands in the register now; false when it is gone.
bool HandOver(Platform& platform, MainState& state) {
  // Covers both the lookup and the writing, so the number handed over belongs to this pupil. It is
  // released on return, before Launch starts the game, so that a game doesn't keep register
  // changes waiting.
  const RegisterLock lock(platform, LockKind::kShared);
  if (!FindChosenPupil(platform, state)) return false;
  WriteHandOff(platform, state.pupils.pupil_number_text, state.chosen);
  return true;
}

void Welcome(Platform& platform) {
  EnterModule(platform, "SPELmenu", 52);
  platform.SetDrawingPage(kVisiblePage);
  platform.SetShownPage(kVisiblePage);
  ShowTitle(platform, "Welkom op de Wimpelparade");
  ShowPicture(platform, 5, 0, 0, 469, 285, 0, 0);
  ClearMain(platform);
  // Two bands, rows 0-143 and 142-285, land at y 31 and 173; they overlap by two rows, which fall
  // on the same place.
  for (const int a : {0, 142}) CopyRegion(platform, 0, a, 469, a + 143, 85, a + 31);
  ClearAssemblyStrip(platform);
  WaitSpace(platform);
}

void StoryOffer(Platform& platform, long result_length) {
  EnterLocation(platform, 54);
  // An empty result file means no game is recorded yet, so the story comes unasked; later it is
  // only offered.
  if (result_length == 0) {
    CentredBox(platform, 1, 1, "Je krijgt eerst het verhaal van de familie Tamvelde.....");
    WaitSpace(platform);
    Story(platform);
    return;
  }
  CentredBox(platform, 2, 1, "Wil je het verhaal van de familie/Tamvelde nog eens zien (j/n).....");
  if (AskYesNo(platform) == "j") {
    ClearStatus(platform);
    Story(platform);
  }
}

// False when the pupil is gone and no game was started.
bool Launch(Platform& platform, MainState& state, const Stall& stall) {
  EnterLocation(platform, stall.location_code);
  ShowTitle(platform, stall.title);
  ShowPicture(platform, stall.picture, 0, 0, stall.x2, stall.y2, 0, 0);
  ClearMain(platform);
  for (const int e : {0, stall.band_rows}) {
    CopyRegion(platform, 0, e, stall.x2, e + stall.band_rows, stall.xd, e + stall.dy);
  }
  EnterLocation(platform, 56);
  // The hand-off has to be written before the program starts, and a pupil found gone here means
  // nothing is started.
  if (!HandOver(platform, state)) return false;
  platform.Shell(std::string(kBaseDirectory) + stall.program);
  return true;
}

// The fair menu; false when the pupil goes back to the main menu.
bool FairMenu(Platform& platform, MainState& state) {
  for (;;) {
    EnterLocation(platform, 55);
    CentredBox(platform, 10, 1, kFairMenu);
    const std::string key = ChooseKey(platform, 7);
    ClearStatus(platform);
    if (key == "0") return false;
    // Relies on ChooseKey giving a digit up to 7, as k indexes the tables below: key "5" gives k =
    // 5, message 0 and row 4.
    const int k = key[0] - '0';
    bool open = true;
    // Stalls 1 to 4 have no condition, so for them the result file isn't read and open stays true.
    if (k >= 5 && !StallOpen(platform, state, k, open)) {
      ChosenPupilGone(platform, state);
      return false;
    }
    if (!open) {
      CentredBox(platform, 2, 1, kGatingMessages[k - 5]);
      WaitSpace(platform);
      ClearMain(platform);
      continue;
    }
    if (Launch(platform, state, kStalls[k - 1])) return true;
    ChosenPupilGone(platform, state);
    return false;
  }
}
}  // namespace

void PupilMenu(Platform& platform, MainState& state) {
  EnterModule(platform, "ZOEKnaam", 5);
  ShowTitle(platform, "Leerlingenmenu");
  ClearMain(platform);
  if (!FetchNames(platform, state, 0, 1, "Er zijn nog geen leerlingen bekend.....")) return;
  EnterLocation(platform, 51);
  if (!ChoosePupil(platform, state)) return;
  do {
    Welcome(platform);
    EnterLocation(platform, 53);
    long result_length = 0;
    if (!ResultFileLength(platform, state, result_length)) {
      ChosenPupilGone(platform, state);
      return;
    }
    // The limit is in bytes, while the message speaks of 50 games: the two agree at ten bytes a
    // record, so they change together with the record length. The length is read anew each round.
    if (result_length >= 500) {
      CentredBox(platform, 4, 1,
                 "Je hebt al 50 keer gespeeld./Vaker spelen kan niet./Vraag je lerares of "
                 "leraar/wat je nu moet doen.....");
      WaitSpace(platform);
      return;
    }
    StoryOffer(platform, result_length);
  } while (FairMenu(platform, state));
}

}  // namespace parade
