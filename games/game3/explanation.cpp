/*
 * Explains the jackpot game and plays one scripted round in which the wrong reel is held. The
 * signs are read from the state but not changed, and the round number is back at 0 when play is
 * set up.
 */
#include "games/game3/game3.h"
#include "shared/input/input.h"
#include "shared/screen/screen.h"

namespace parade::game3 {

namespace {
// Takes i counted from 1, so SignAt(state, 1) is the sign asked for in round 1.
char SignAt(const State& state, int i) {
  return state.Signs[static_cast<std::size_t>(i - 1)];
}
}  // namespace

// Runs before the shuffle, so the demonstration always plays on the table order.
void ExplanationPages(Platform& platform, State& state) {
  CentredBox(platform, 10, 1,
             "Je moet het bord vinden dat bij de tekst hoort./ /"
             "Je start de Jackpot met de Spatiebalk./"
             "Je stopt door weer op de Spatiebalk te drukken./"
             "Als het goede bord er bij zit, zet je het vast/"
             "met 1, 2 of 3...../ /"
             "Soms zit het juiste bord er niet bij. Probeer/"
             "dan opnieuw met de Spatiebalk./"
             "Kijk, ik doe het een keer voor.....");
  WaitSpace(platform);
  ClearMain(platform);
  DrawJackpot(platform);
  // Rounds count from 1 while a question is on screen, so the number is raised just for this call.
  state.Round = 1;
  ShowQuestion(platform, state);
  state.Round = 0;

  StatusText(platform, "Ik start de Jackpot door op de Spatiebalk te drukken.....");
  // Reel 1 runs from 6 to 11, reel 2 from 7 down to 2 and reel 3 from 3 to 8, so the reels stop on
  // signs 11, 2 and 8.
  for (int i = 6; i <= 11; ++i) {
    ShowReel(platform, 1, SignAt(state, i));
    ShowReel(platform, 2, SignAt(state, 13 - i));
    ShowReel(platform, 3, SignAt(state, i - 3));
  }
  StatusText(platform, "Ik stop de Jackpot door op de Spatiebalk te drukken.....");
  Delay(platform, 400);
  StatusText(platform, "Ik denk dat bord 2 goed is. Ik zet het vast met 2.....");
  Delay(platform, 400);
  ReelFrame(platform, 2, kRed);
  // Reel 2 stays on sign 2 because it is held. The others count down to sign 1, the right one,
  // which is why the box calls 1 and 3 correct.
  for (int i = 6; i >= 1; --i) {
    ShowReel(platform, 1, SignAt(state, i));
    ShowReel(platform, 3, SignAt(state, i));
  }
  Delay(platform, 400);
  TextBox(platform, 20, 50, 9, 1,
          "Dit is dus niet goed./"
          "Wel goed zijn 1 en 3./ /"
          "Ga jij nu het goede/"
          "bord bij de teksten/"
          "zoeken./"
          "Probeer dit te doen/"
          "in zo min mogelijk/"
          "beurten.");
  WaitSpace(platform);
  ScreenFrame(platform);
}

}  // namespace parade::game3
