// The steps of stall 5 as the frame runs them: start-up, 22 turns and the end.
#include <string>

#include "games/game5/game5.h"
#include "games/games.h"
#include "shared/input/input.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace game5 {
namespace {
constexpr int kGameNumber = 5;

// The title is 50 characters up to the number, so that ShowTurns draws it at x 520.
constexpr const char* kTitle = "Overhoring.....                               Nog 22 beurten";

// The state gets its own copy because AskWhichSign swaps texts within a row. It expects the right
// meaning in the first place, as the table has it, when a sign is asked.
void FillChoices(State& state) {
  for (std::size_t row = 0; row < kSigns.size(); ++row) {
    for (std::size_t e = 0; e < kChoiceCount; ++e) state.Choices[row][e] = kSigns[row].choices[e];
  }
}

// The numbers in the score boxes, two places wide.
void ShowCorrect(Platform& platform, const State& state) {
  // Wipes the old number first. The 20 pixels hold two characters of 10, and x 113 belongs to the
  // "Goed: " box at x 40, so the two move together.
  platform.Fill(113, 65, 132, 82, kBlue);
  game5::FontText(platform, std::to_string(state.Correct), 2, 113, 65);
}

// The same for the "Fout: " box, 450 pixels further right: 40 becomes 490 and 113 becomes 563.
void ShowWrong(Platform& platform, const State& state) {
  platform.Fill(563, 65, 582, 82, kBlue);
  game5::FontText(platform, std::to_string(state.Wrong), 2, 563, 65);
}

void WaitForSpaceBar(Platform& platform, const char* prompt) {
  StatusText(platform, prompt);
  WaitKeyFrom(platform, " ");
  ClearStatus(platform);
}

class Game final : public Stall {
 public:
  Game() : Stall({.module_name = "OverHoor", .end_location = 6}) {}

  void StartUp(Platform& platform) override {
    // Comes before the first text box and key wait, so that these are traced under this program's
    // own numbers.
    UseOwnNumbering(platform);
    ShowSheet(platform, kSheet);
    FillChoices(state_);
  }

  void ExplanationPages(Platform& platform) override { game5::ExplanationPages(platform); }

  void SetUpPlay(Platform& platform) override {
    ShowTitle(platform, kTitle);
    ClearMain(platform);
    state_.Turn = 0;
    state_.Correct = 0;
    state_.Wrong = 0;

    EnterLocation(platform, 1);
    TextBox(platform, 40, 50, 1, 2, "Goed: " + std::to_string(state_.Correct));
    TextBox(platform, 490, 50, 1, 2, "Fout: " + std::to_string(state_.Wrong));
    WaitForSpaceBar(platform, "Start met de Spatiebalk.....");
  }

  // Turn counts the turns begun, so with 21 one more turn is played and with 22 the test ends.
  bool GameOver() const override { return state_.Turn >= kSignCount; }

  // The test cannot be stopped: every turn goes on.
  TurnEnd PlayTurn(Platform& platform) override {
    EnterLocation(platform, 2);
    // Raised before anything else, because SignOf and AskWhichSign count signs from 1 and Turn
    // starts at 0.
    state_.Turn += 1;
    ShowTurns(platform, kTurnCounter, state_.Turn);
    GrowSign(platform, state_.Turn);
    AskWhichSign(platform, state_, state_.Turn);
    // Also removes the question box and the sign, so the feedback below appears on a cleared
    // field.
    const std::string key = ChooseKey(platform);

    EnterLocation(platform, 3);
    ClearStatus(platform);
    // The key is a digit as text, so the answer number is turned into text too: 3 matches only
    // "3".
    const bool right = key == std::to_string(state_.AnswerNumber);
    LogAnswer(platform, program.pupil, kGameNumber, SignOf(state_.Turn).at.code, right);
    if (right) {
      state_.Correct += 1;
      ShowCorrect(platform, state_);
      WaitForSpaceBar(platform, "Prima..... druk op de spatiebalk");
    } else {
      state_.Wrong += 1;
      ShowWrong(platform, state_);
      WaitForSpaceBar(platform, "Jammer, dit is niet goed..... druk op de spatiebalk");
    }
    return TurnEnd::kGoOn;
  }

  GameResult EndOfGame(Platform& platform) override {
    ShowCorrect(platform, state_);
    ShowWrong(platform, state_);
    if (state_.Correct == kSignCount) {
      CentredBox(platform, 1, 1, "Hoera....., je had alle vragen goed.");
    } else {
      CentredBox(platform, 1, 1,
                 "Je had " + std::to_string(state_.Correct) + " van de 22 borden goed.....");
    }
    // Each turn raises either Correct or Wrong, so the last two counts add up to the first, for
    // example 22, 19 and 3.
    return {.game_number = kGameNumber,
            .counts = {state_.Turn, state_.Correct, state_.Wrong},
            .finished = true};
  }

 private:
  State state_;
};
}  // namespace
}  // namespace game5

void RunGame5(Platform& platform, std::span<char* const> /*arguments*/) {
  // Stays in place until this function returns, so the texts of the whole run go through
  // game5::FontText.
  const OwnFontText own_font_text(platform, game5::FontText);
  game5::Game game;
  RunStall(platform, game);
  // Comes after the run, because each non-empty text that FontText draws blackens the upper glyph
  // strip on the hidden page.
  game5::RestorePictureFont(platform);
}

}  // namespace parade
