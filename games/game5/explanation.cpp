/*
 * Shows the rules of the test in one box, waits for the space bar and clears the main area again.
 */
#include "games/game5/game5.h"
#include "shared/input/input.h"
#include "shared/screen/screen.h"

namespace parade::game5 {

// One page, without a demonstration.
void ExplanationPages(Platform& platform) {
  // The 8 is the number of lines: a slash ends a line and "/ /" leaves a blank one.
  CentredBox(platform, 8, 1,
             "OverHoring...../ /"
             "Er komt langzaam een bord tevoorschijn./"
             "Het bord blijft maar even staan./"
             "Daarna moet jij de juiste betekenis van/"
             "het bord aangeven. Je kunt steeds kiezen/"
             "uit vier mogelijkheden./"
             "                        Veel succes.....");
  WaitSpace(platform);
  ClearMain(platform);
}

}  // namespace parade::game5
