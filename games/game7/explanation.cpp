/*
 * Shows the rules of game 7 page by page, going on at the space bar, with a wrong and a right pair
 * of signs on the pole as examples.
 */
#include <string>

#include "games/game7/game7.h"
#include "shared/input/input.h"
#include "shared/screen/screen.h"

namespace parade::game7 {

// Four pages, the two middle ones with two signs on the pole.
void ExplanationPages(Platform& platform) {
  ClearMain(platform);
  CentredBox(platform, 5, 1,
             "Paalklimmen met twee borden...../ /"
             "Zoals je weet komen er in het/"
             "verkeer vaak twee borden op een /"
             "paal voor.....");
  WaitSpace(platform);
  // The pole is drawn once; a later kWipe clears the signs and paints the shaft black again.
  DrawPole(platform);
  PutOnPole(platform, 7, PolePlace::kUpper);
  PutOnPole(platform, 9, PolePlace::kLower);
  // The 8 matches the lines in the text, blank ones included, and has to change along with it.
  CentredBox(platform, 8, 1,
             "Deze twee borden zul je nooit op/"
             "een paal zien: / /"
             "- Het bovenste bord zegt JE MAG /"
             "  hier NIET fietsen./ /"
             "- Het onderste bord zegt dat je/"
             "  hier MOET fietsen.");
  WaitSpace(platform);
  // A wipe does not look at the sign number, so 0 will do.
  PutOnPole(platform, 0, PolePlace::kWipe);
  PutOnPole(platform, 3, PolePlace::kUpper);
  PutOnPole(platform, 7, PolePlace::kLower);
  CentredBox(platform, 8, 1,
             "Deze twee borden kunnen best op/"
             "een paal voorkomen:/ /"
             "- Het bovenste bord zegt JE MAG /"
             "  hier NIET lopen./ /"
             "- Het andere bord zegt dat je de/"
             "  straat ook NIET MAG in fietsen.");
  WaitSpace(platform);
  PutOnPole(platform, 0, PolePlace::kWipe);
  // The 10 and the 5 are typed into the text and do not follow kPoleTurns and kCombinationsToFind.
  CentredBox(platform, 9, 1,
             "Je moet proberen om 2 borden te /"
             "kiezen die op een paal kunnen/"
             "voorkomen./ /"
             "Je krijgt 10 kansen. Als het je /"
             "5 keer lukt, ben je klaar./ /"
             "Eerder stoppen mag ook./" +
                 std::string(19, ' ') + "Succes.....");
  WaitSpace(platform);
  ClearMain(platform);
}

}  // namespace parade::game7
