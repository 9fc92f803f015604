/*
 * Leads the pupil through a page of rules, a scripted turn and a closing page, each left with the
 * space bar. The script uses the game's own drawing functions and gets the state as const, so it
 * leaves no trace in the play that follows.
 */
#include "games/game1/game1.h"
#include "shared/input/input.h"
#include "shared/screen/screen.h"

namespace parade::game1 {

// Shown before the shuffle: the demonstration turns card 6 (sign f) and card 2 (sign b), which
// are not a pair.
void ExplanationPages(Platform& platform, const State& state) {
  CentredBox(platform, 6, 1,
             "Je moet twee dezelfde borden vinden./ /"
             "Je gaat naar een vak toe met de pijltjes-toetsen./"
             "Je draait het vak om met de spatie-balk./ /"
             "Kijk, ik doe het een keer voor.....");
  WaitSpace(platform);
  ClearMain(platform);
  DrawBoard(platform, state);

  DemonstrateWalk(platform, "Ik loop naar een vak toe met de pijltjestoetsen.....", DrawCellFrame,
                  1, 6);

  StatusText(platform, "Ik draai het vak om met de spatiebalk.....");
  DrawCellFrame(platform, 6, kDarkGrey);
  // The sign comes from state.Board, so the board must already be filled here, and still
  // unshuffled for the story to fit.
  ShowCard(platform, state, 6);
  Delay(platform, 400);

  StatusText(platform, "Nu ga ik het bord dat hier bij hoort zoeken.....");
  Delay(platform, 400);

  DemonstrateWalk(platform, "Ik beweeg weer met de pijltjestoetsen.....", DrawCellFrame, 8, 2);

  StatusText(platform, "Ik draai het vak om met de spatiebalk.....");
  Delay(platform, 400);
  DrawCellFrame(platform, 2, kDarkGrey);
  ShowCard(platform, state, 2);

  // Both cards stay in view until the pupil has compared them.
  WaitSpace(platform);
  ClearStatus(platform);
  CentredBox(platform, 3, 1,
             "Dit is dus niet goed...../"
             "Zoek twee dezelfde borden./"
             "Probeer dit te doen in zo min mogelijk beurten.");
  WaitSpace(platform);
  ScreenFrame(platform);
}

}  // namespace parade::game1
