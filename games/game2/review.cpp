#include "games/game2/game2.h"
#include "shared/input/input.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade::game2 {

void ReviewPairs(Platform& platform) {
  SubId sub(platform, 306);
  CentredBox(platform, 2, 1, "We zullen nog eens naast elk bord/de betekenis van dat bord zetten.");
  WaitSpace(platform);
  ClearMain(platform);
  ShowTitle(platform, "Je mag hier niet.....");
  // Meanings 1..4 stand left of the left sign column, 5..8 right of the right one.
  for (int i = 1; i <= kPairCount; ++i) {
    const int y = SquareTop(i);
    if (i <= 4) {
      DrawSign(platform, i, 232, y);
      DrawMeaning(platform, i, 12, 42, y, BlankLine::kEnds);
    } else {
      DrawSign(platform, i, 320, y);
      DrawMeaning(platform, i, 412, 442, y, BlankLine::kEnds);
    }
    // The space bar after the last pair is the farewell's own wait.
    if (i < kPairCount) WaitSpace(platform);
  }
}

}  // namespace parade::game2
