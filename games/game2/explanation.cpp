/*
 * Explains the matching game and plays one wrong turn on the real board. It puts its own numbers
 * in two cells of the state, because the turning functions read them from there, and empties those
 * cells at the end. It must therefore run before the deal, which fills all eight cells.
 */
#include "games/game2/game2.h"
#include "shared/gameframe/gameframe.h"
#include "shared/input/input.h"
#include "shared/screen/screen.h"

namespace parade::game2 {

namespace {
// The demonstration's squares: meaning 7 ("lopen") on meaning square 6, sign 5 on sign
// square 5, which do not belong together.
constexpr int kDemoMeaningSquare = 6;
constexpr int kDemoSignSquare = 5;
// One text serves both squares, as each is read for one digit only: the meaning square uses the 7,
// the sign square the 5.
constexpr const char* kDemoCell = "75";
}  // namespace

void ExplanationPages(Platform& platform, State& state) {
  std::string& meaning_cell = state.Cells[kDemoMeaningSquare - 1];
  std::string& sign_cell = state.Cells[kDemoSignSquare - 1];
  meaning_cell = kDemoCell;
  sign_cell = kDemoCell;

  CentredBox(platform, 6, 1,
             "Je moet het bord vinden dat bij de betekenis hoort./ /"
             "Je gaat naar een vak toe met de pijltjes-toetsen./"
             "Je draait het vak om met de spatie-balk./ /"
             "Kijk, ik doe het een keer voor.....");
  WaitSpace(platform);
  ClearMain(platform);
  DrawSquares(platform);

  DemonstrateWalk(platform, "Ik loop naar een vak toe met de pijltjestoetsen.....",
                  FrameMeaningSquare, 1, 6);

  StatusText(platform, "Ik draai het vak om met de spatiebalk.....");
  TurnMeaningSquare(platform, state, kDemoMeaningSquare);
  Delay(platform, 400);

  StatusText(platform, "Nu ga ik het bord dat hier bij hoort zoeken.....");
  Delay(platform, 400);

  DemonstrateWalk(platform, "Ik beweeg weer met de pijltjestoetsen.....", FrameSignSquare, 8, 5);

  StatusText(platform, "Ik draai het vak om met de spatiebalk.....");
  Delay(platform, 400);
  TurnSignSquare(platform, state, kDemoSignSquare);

  WaitSpace(platform);
  ClearStatus(platform);
  CentredBox(platform, 3, 1,
             "Dit is dus niet goed...../Ga jij nu het goede bord bij de teksten zoeken./"
             "Probeer dit te doen in zo min mogelijk beurten.");
  // Both squares have been turned by now, so the cells are no longer needed.
  meaning_cell.clear();
  sign_cell.clear();
  WaitSpace(platform);
  ScreenFrame(platform);
}

}  // namespace parade::game2
