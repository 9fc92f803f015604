#include "games/game4/game4.h"
#include "shared/gameframe/gameframe.h"
#include "shared/trace/trace.h"

namespace parade::game4 {

namespace {
// The sign of one pass: about one pass in four shows the right sign.
int ChooseSign(Platform& platform, int right) {
  if (RandomDraw(platform, 4) == 1) return right;
  int s = right;
  while (s == right) s = RandomDraw(platform, kSignCount);
  return s;
}
}  // namespace

void RunSign(Platform& platform, State& state) {
  SubId sub(platform, 601);
  state.StoppedSign = 0;
  state.HitPlace = 0;
  platform.OfferKeys(" ");
  for (;;) {
    // Keys pressed before the pass do not count.
    while (!platform.Inkey().empty()) {
    }
    const int s = ChooseSign(platform, RightSign(state));
    for (int k = 0; k < 3; ++k) {
      ShowSignAt(platform, s, k);
      SignWait(platform);
      // One key per place: the space bar stops this sign, any other key is used up.
      if (platform.Inkey() == " ") {
        state.StoppedSign = s;
        state.HitPlace = k + 1;
        return;
      }
      ClearPlace(platform, k);
    }
  }
}

}  // namespace parade::game4
