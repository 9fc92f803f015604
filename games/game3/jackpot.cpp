#include <array>

#include "games/game3/game3.h"
#include "shared/gameframe/gameframe.h"
#include "shared/input/input.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade::game3 {

namespace {
int ReelX(int reel) {
  return 91 * reel + 234;
}

// The letters of reel 3: the last six of the order first, so that it runs six places ahead.
std::string Rot(const std::string& signs) {
  return signs.substr(6) + signs.substr(0, 6);
}

// The letter each reel would show at step h (1..12) of a spin.
std::array<char, kReelCount> StepLetters(const std::string& signs, const std::string& rot, int h) {
  const auto at = [](const std::string& letters, int i) {
    return letters[static_cast<std::size_t>(i - 1)];
  };
  return {at(signs, h), at(signs, kSignCount + 1 - h), at(rot, h)};
}

char& Of(std::string& letters, int reel) {
  return letters[static_cast<std::size_t>(reel - 1)];
}

// ChooseKey as this game asks it: no "0", the space bar goes on instead.
std::string ChooseKeyOrGoOn(Platform& platform, int n) {
  return ChooseKey(platform, n, " of doorgaan met de Spatiebalk.....", " ");
}
}  // namespace

void ShowReel(Platform& platform, int reel, char letter) {
  const signs::Rect r = signs::RectOf(kSheet, SignOf(letter).at);
  CopyRegion(platform, r.x1, r.y1, r.x2, r.y2, ReelX(reel), 111);
}

void ReelFrame(Platform& platform, int reel, int colour) {
  SubId sub(platform, 501);
  platform.Outline(91 * reel + 231, 108, 91 * reel + 322, 184, colour);
  platform.Outline(91 * reel + 232, 109, 91 * reel + 321, 183, colour);
}

void DrawJackpot(Platform& platform) {
  SubId sub(platform, 502);
  platform.Fill(297, 40, 620, 310, kBlue);
  platform.Outline(297, 40, 620, 310, kBlack);
  platform.Fill(621, 45, 625, 315, kBlack);
  platform.Fill(301, 311, 625, 315, kBlack);
  platform.Fill(322, 188, 596, 305, kBlack);
  platform.Fill(323, 189, 595, 304, kDarkGrey);
  for (int a = 0; a <= 2; ++a) {
    platform.Outline(91 * a + 323, 109, 91 * a + 411, 183, kBlack);
    platform.Outline(91 * a + 322, 108, 91 * a + 413, 184, kYellow);
  }
  // The machine always starts on the first three signs of the table, whatever the order.
  for (int reel = 1; reel <= kReelCount; ++reel)
    ShowReel(platform, reel, static_cast<char>('a' + reel - 1));
  TextBox(platform, 398, 29, 1, 2, " JACKPOT ");
  FontText(platform, "1        2        3", 2, 366, 87);
}

void ShowQuestion(Platform& platform, const State& state) {
  SubId sub(platform, 506);
  FontText(platform, "Je moet hier...", 2, 340, 200);
  std::string t = state.Meanings[static_cast<std::size_t>(state.Round - 1)];
  SayDrawn(platform, {"Je moet hier...", t});
  int y = 225;
  while (!t.empty()) {
    if (t.size() <= 25) {
      FontText(platform, t, 1, 340, y);
      t.clear();
    } else {
      // Break at the last blank that leaves at most 25 characters on the line.
      const std::size_t k = t.rfind(' ', 25);
      FontText(platform, t.substr(0, k), 1, 340, y);
      y += 25;
      t = t.substr(k + 1);
    }
  }
}

void SpinReels(Platform& platform, State& state) {
  SubId sub(platform, 503);
  const std::string rot = Rot(state.Signs);
  std::string key;
  platform.OfferKeys(" ");
  do {
    key.clear();
    for (int h = 1; h <= kSignCount && key.empty(); ++h) {
      while (!platform.Inkey().empty()) {
      }
      key = platform.Inkey();
      const std::array<char, kReelCount> letters = StepLetters(state.Signs, rot, h);
      // Each reel steps with chance one half; the draw is made for a fixed reel too.
      for (int reel = 1; reel <= kReelCount && key.empty(); ++reel) {
        const bool step = RandomDraw(platform, 2) == 2;
        if (step && Of(state.Fixed, reel) == '0') {
          ShowReel(platform, reel, letters[static_cast<std::size_t>(reel - 1)]);
          Of(state.Reels, reel) = letters[static_cast<std::size_t>(reel - 1)];
        }
        key = platform.Inkey();
      }
    }
  } while (key != " ");
  // From the third spin of a round on, the right sign always stands on one of the reels.
  if (state.Spins >= 2) {
    const int q = RandomDraw(platform, kReelCount);
    ShowReel(platform, q, state.Target);
    Of(state.Reels, q) = state.Target;
  }
}

void RevealReels(Platform& platform, State& state) {
  SubId sub(platform, 504);
  const std::string rot = Rot(state.Signs);
  for (int g = 7; g <= kSignCount; ++g) {
    const std::array<char, kReelCount> letters = StepLetters(state.Signs, rot, g);
    for (int reel = 1; reel <= kReelCount; ++reel) {
      if (Of(state.Fixed, reel) == '0')
        ShowReel(platform, reel, letters[static_cast<std::size_t>(reel - 1)]);
    }
  }
  for (int reel = 1; reel <= kReelCount; ++reel) {
    if (Of(state.Fixed, reel) == '0') {
      ShowReel(platform, reel, state.Target);
      Of(state.Reels, reel) = state.Target;
    }
  }
}

void ChooseReels(Platform& platform, State& state) {
  SubId sub(platform, 505);
  for (;;) {
    const std::string key = ChooseKeyOrGoOn(platform, kReelCount);
    if (key != " ") {
      const int reel = key[0] - '0';
      char& fixed = Of(state.Fixed, reel);
      fixed = fixed == '0' ? '1' : '0';
      ReelFrame(platform, reel, fixed == '1' ? kRed : kYellow);
      continue;
    }
    // Three different signs cannot all be right: the reels are freed and the pupil chooses
    // again.
    const std::string& r = state.Reels;
    if (state.Fixed == "111" && (r[0] != r[1] || r[0] != r[2])) {
      state.Fixed = "000";
      for (int reel = 1; reel <= kReelCount; ++reel) ReelFrame(platform, reel, kYellow);
      continue;
    }
    return;
  }
}

}  // namespace parade::game3
