// The steps of stall 6 as the frame runs them: start-up, eight slides and the end.
#include <string>

#include "games/game6/game6.h"
#include "games/games.h"
#include "shared/input/input.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace game6 {
namespace {
constexpr int kGameNumber = 6;

// Sets the scene in a fixed order: the room is drawn and the prompt shown, and only after the
// space bar does the light switch and does the counter text appear that ShowTurns later updates.
void PrepareRoom(Platform& platform) {
  DrawRoom(platform);
  RollUpScreen(platform);
  TextBox(platform, 260, 120, 2, 1, "Druk op de Spatiebalk/om het licht uit te doen....");
  WaitKeyFrom(platform, " ");
  LightSwitch(platform, 'u');
  FontText(platform, "Nog 8 dias", 2, 520, 5);
  ClearSlideScreen(platform);
}

// The next pair of slides goes into the hidden page before its first slide is needed.
void LoadNextPair(Platform& platform, int slide) {
  // Slides 2, 4 and 6 load the pairs that begin at 3, 5 and 7. Odd slides have their partner
  // loaded already, and after slide 8 there is nothing left to fetch.
  if (slide % 2 == 0 && slide < kSlideCount) LoadSlidePair(platform, slide + 1);
}

class Game final : public Stall {
 public:
  Game() : Stall({.module_name = "Diashow", .end_location = 3}) {}

  // The first pair is loaded here, because LoadNextPair does nothing before slide 2.
  void StartUp(Platform& platform) override { LoadSlidePair(platform, 1); }

  void ExplanationPages(Platform& platform) override { game6::ExplanationPages(platform); }

  void SetUpPlay(Platform& platform) override {
    ShowTitle(platform, "Diashow.....");
    PrepareRoom(platform);
  }

  // Slide is the number of the slide last begun, so the show ends once the eighth has been
  // answered.
  bool GameOver() const override { return state_.Slide >= kSlideCount; }

  // One slide; the show cannot be stopped.
  TurnEnd PlayTurn(Platform& platform) override {
    EnterLocation(platform, 1);
    // Raised before use: slides are numbered from 1 and the state starts before the first one.
    ++state_.Slide;
    EnterLocation(platform, 2);
    ShowTurns(platform, kTurnCounter, state_.Slide);
    ShowSlide(platform, state_.Slide);
    ShowSlideQuestion(platform, Questions(state_.Slide));
    // Called once the slide and its question are on the screen, so the loading falls in the time
    // the pupil is reading.
    LoadNextPair(platform, state_.Slide);
    StatusText(platform, "Kies Ja of Nee (j/n).....");
    // Only the first character of the reply is kept, for comparison with the letter in
    // RightAnswers.
    const char answer = AskYesNo(platform)[0];
    // Slides count from 1 and the stored answers from 0, so slide 8 uses index 7.
    const std::size_t k = static_cast<std::size_t>(state_.Slide - 1);
    // Kept for the end, where the whole row of answers is compared and handed on to ShowReview.
    state_.Given[k] = answer;
    const bool right = state_.RightAnswers[k] == answer;
    LogAnswer(platform, program.pupil, kGameNumber, SlideSign(state_.Slide), right);
    if (right) {
      ++state_.Correct;
    } else {
      ++state_.Wrong;
    }
    ClearStatus(platform);
    return TurnEnd::kGoOn;
  }

  GameResult EndOfGame(Platform& platform) override {
    ClearSlideScreen(platform);
    platform.Fill(0, 29, 205, 249, kDarkGrey);
    // Every slide has filled its place in Given by now, so equal rows mean that all eight answers
    // were right.
    if (state_.Given == state_.RightAnswers) {
      TextBox(platform, 280, 120, 2, 1, "Hoera...../je had alle vragen goed.");
    } else {
      TextBox(platform, 257, 120, 2, 1,
              "Je had " + std::to_string(state_.Correct) +
                  " van de 8 dias goed./Kijk maar wat je mis had.....");
      // Holds the score on the screen until the pupil is ready, since the review follows at once.
      WaitSpace(platform);
      ShowReview(platform, state_);
    }
    // The show cannot be stopped, so it always counts as finished.
    return {.game_number = kGameNumber,
            .counts = {kSlideCount, state_.Correct, state_.Wrong},
            .finished = true};
  }

 private:
  State state_;
};
}  // namespace
}  // namespace game6

void RunGame6(Platform& platform, std::span<char* const> /*arguments*/) {
  game6::Game game;
  RunStall(platform, game);
}

}  // namespace parade
