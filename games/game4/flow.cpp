// The steps of stall 4 as the frame runs them: start-up, 17 turns of meaning, running sign and
// check, and the end.
#include <string>
#include <utility>

#include "games/game4/game4.h"
#include "games/games.h"
#include "shared/input/input.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace game4 {
namespace {
constexpr int kGameNumber = 4;

// The table order: letters "a".."q" and their meanings.
void FillSignTable(State& state) {
  state.Letters = "abcdefghijklmnopq";
  for (int k = 1; k <= kSignCount; ++k) {
    state.Meanings[static_cast<std::size_t>(k - 1)] = std::string("Kijk hier is ") + SignOf(k).text;
  }
}

void ShuffleSigns(Platform& platform, State& state) {
  for (std::size_t i = 0; i < kSignCount; ++i) {
    // j comes from the first 12 places only, as it always has: the orders pupils get are
    // the ones this draw gives.
    const auto j = static_cast<std::size_t>(RandomDraw(platform, 12) - 1);
    std::swap(state.Letters[i], state.Letters[j]);
    std::swap(state.Meanings[i], state.Meanings[j]);
  }
}

void PraiseRight(Platform& platform, State& state) {
  ++state.Correct;
  std::string message = DrawPraise(platform) + "/Je krijgt er ";
  switch (state.HitPlace) {
    case 1:
      state.Points += 3;
      message += "3 punten bij.";
      break;
    case 2:
      state.Points += 2;
      message += "2 punten bij.";
      break;
    default:
      state.Points += 1;
      message += "1 punt bij.";
      break;
  }
  TextBox(platform, 342, 200, 2, 1, message);
  platform.Fill(93, 50, 120, 67, kBlue);
  FontText(platform, std::to_string(state.Correct), 2, 95, 50);
  platform.Fill(349, 50, 375, 67, kBlue);
  FontText(platform, std::to_string(state.Points), 2, 351, 50);
}

void ShowRightSign(Platform& platform, State& state) {
  ++state.Wrong;
  platform.Fill(590, 50, 620, 67, kBlue);
  FontText(platform, std::to_string(state.Wrong), 2, 592, 50);
  // The blanks of the last line leave room for the sign in its frame.
  TextBox(platform, 342, 200, 3, 1, "Nee, dit is/het juiste/bord....                  ");
  platform.Fill(495, 208, 601, 293, kDarkGrey);
  platform.Outline(495, 208, 601, 293, kBlack);
  platform.Outline(602, 210, 603, 295, kBlack);
  platform.Outline(497, 294, 601, 295, kBlack);
  // One column narrower than the running sign.
  const signs::Rect r = signs::RectOf(kSheet, SignOf(RightSign(state)).at);
  CopyRegion(platform, r.x1, r.y1, r.x2 - 1, r.y2, 502, 216);
}

std::string PointsLine(const State& state) {
  return state.Points == 1 ? "Je hebt 1 punt...../"
                           : "Je hebt " + std::to_string(state.Points) + " punten...../";
}

class Game final : public Stall {
 public:
  Game() : Stall({.module_name = "KIJKHIER", .end_location = 4}) {}

  void StartUp(Platform& platform) override {
    ShowSheet(platform, kSheet);
    FillSignTable(state_);
  }

  // Before the shuffle: the demonstration shows the signs in table order.
  void ExplanationPages(Platform& platform) override { game4::ExplanationPages(platform, state_); }

  void SetUpPlay(Platform& platform) override {
    ShuffleSigns(platform, state_);
    ShowTitle(platform, "Kijk hier is....." + std::string(29, ' ') + "Nog 17 beurten");
    ClearMain(platform);
    state_.Turn = 0;
    state_.Points = 0;
    state_.Correct = 0;
    state_.Wrong = 0;
    ShowScoreBoxes(platform, state_);
  }

  bool GameOver() const override { return state_.Turn >= kSignCount; }

  TurnEnd PlayTurn(Platform& platform) override {
    EnterLocation(platform, 1);
    ++state_.Turn;
    ShowMeaning(platform, state_);
    StatusText(platform, "Start met de Spatiebalk.....");
    WaitKeyFrom(platform, " ");

    EnterLocation(platform, 2);
    ShowTurns(platform, kTurnCounter, state_.Turn);
    StatusText(platform, "Stop het bord met de Spatiebalk.....");
    RunSign(platform, state_);

    EnterLocation(platform, 3);
    ClearStatus(platform);
    const bool right = state_.StoppedSign == RightSign(state_);
    LogAnswer(platform, program.pupil, kGameNumber, SignOf(RightSign(state_)).at.code, right);
    if (right) {
      PraiseRight(platform, state_);
    } else {
      ShowRightSign(platform, state_);
    }
    platform.Fill(0, 95, 639, 166, kDarkGrey);
    // The feedback box goes as soon as the pupil has answered.
    return StopQuestion(platform, SpaceBarWord::kLowerCase,
                        [&platform] { platform.Fill(342, 200, 639, 320, kDarkGrey); });
  }

  GameResult EndOfGame(Platform& platform) override {
    platform.Fill(0, 100, 639, 320, kDarkGrey);
    const bool finished = state_.Correct + state_.Wrong == kSignCount;
    ShowEndBox(platform, finished, PointsLine(state_), state_.Correct, state_.Wrong);
    return {.game_number = kGameNumber,
            .counts = {state_.Turn, state_.Correct, state_.Wrong},
            .finished = finished};
  }

 private:
  State state_;
};
}  // namespace
}  // namespace game4

void RunGame4(Platform& platform, std::span<char* const> /*arguments*/) {
  game4::Game game;
  RunStall(platform, game);
}

}  // namespace parade
