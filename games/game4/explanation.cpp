/*
 * Explains the rules on one page, then acts out a losing turn with the drawing helpers and the
 * State of the real game. The pupil only presses the space bar to go on; the signs move by
 * themselves.
 */
#include "games/game4/game4.h"
#include "shared/input/input.h"
#include "shared/screen/screen.h"

namespace parade::game4 {

// The rules, then a demonstration with the table order: sign 1, the right one, runs past;
// sign 3 is stopped at the right-hand place.
void ExplanationPages(Platform& platform, State& state) {
  CentredBox(platform, 10, 1,
             "Je moet het bord vinden dat bij de tekst hoort./ /"
             "Je start het spel met de Spatiebalk./"
             "Dan beweegt er een bord van links naar rechts/"
             "over het scherm./"
             "Als je het juiste bord ziet, druk je weer op/"
             "de Spatiebalk./"
             "Hoe eerder je drukt, hoe meer punten je krijgt./ /"
             "Kijk, ik doe het een keer voor.....");
  WaitSpace(platform);
  ClearMain(platform);
  ShowScoreBoxes(platform, state);
  // ShowMeaning reads Meanings[Turn - 1], so Turn 0 would index outside the array. It is 1 just
  // long enough to draw the first meaning, then 0 again.
  state.Turn = 1;
  ShowMeaning(platform, state);
  state.Turn = 0;
  StatusText(platform, "Ik start het spel door op de Spatiebalk te drukken.....");
  for (int k = 0; k < 3; ++k) {
    ShowSignAt(platform, 1, k);
    SignWait(platform);
    ClearPlace(platform, k);
  }
  // Ends one place earlier than the loop before it, so that the sign drawn at place 2 is not
  // cleared and looks stopped.
  for (int k = 0; k < 2; ++k) {
    ShowSignAt(platform, 3, k);
    SignWait(platform);
    ClearPlace(platform, k);
  }
  ShowSignAt(platform, 3, 2);
  StatusText(platform, "Ik stop het bord door weer op de Spatiebalk te drukken.....");
  Delay(platform, 400);
  TextBox(platform, 380, 190, 4, 1,
          "Dit is dus niet goed./"
          "Probeer te zo snel/"
          "mogelijk te drukken/"
          "bij het goede bord.");
  WaitSpace(platform);
  ScreenFrame(platform);
}

}  // namespace parade::game4
