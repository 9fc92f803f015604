/*
 * Explains the slide show in one box, waits for the space bar and then clears the main area.
 */
#include <string>

#include "games/game6/game6.h"
#include "shared/input/input.h"
#include "shared/screen/screen.h"

namespace parade::game6 {

// One page, over the question box, without a demonstration.
void ExplanationPages(Platform& platform) {
  // The 10 counts the lines, including the two blank ones from "/ /"; the 35 spaces push the
  // closing wish to the right.
  CentredBox(platform, 10, 1,
             "Diashow...../ /"
             "Je krijgt 8 dias te zien./"
             "Bij elke dia is een vraag die je met ja of nee/"
             "moet beantwoorden./ /"
             "Als je de vraag niet goed hebt beantwoord,/"
             "krijg je de dia aan het einde van het spel nog/"
             "een keer te zien./" +
                 std::string(35, ' ') + "Succes.....");
  WaitSpace(platform);
  ClearMain(platform);
}

}  // namespace parade::game6
