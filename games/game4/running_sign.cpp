#include "games/game4/game4.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {
// The sign of one pass: about one pass in four shows the right sign.
int ChooseSign(Platform& platform, int right) {
  if (static_cast<int>(platform.Rnd() * 4) == 0) return right;
  int s = right;
  while (s == right) s = static_cast<int>(platform.Rnd() * kSignCount) + 1;
  return s;
}
}  // namespace

void RunSign(Platform& platform, KijkHierState& state) {
  SubId sub(platform, 601);
  state.stopped_sign = 0;
  state.hit_place = 0;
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
        state.stopped_sign = s;
        state.hit_place = k + 1;
        return;
      }
      ClearPlace(platform, k);
    }
  }
}

}  // namespace parade
