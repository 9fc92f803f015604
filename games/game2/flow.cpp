// The steps of stall 2 as the frame runs them: start-up, the turns and the end.
#include <string>
#include <utility>

#include "games/game2/game2.h"
#include "games/games.h"
#include "shared/input/input.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace game2 {
namespace {
enum class SquareSet { kMeaning, kSign };

// Two independent shuffles: one lays out the meanings, the other the signs.
void Deal(Platform& platform, State& state) {
  std::string meanings = "12345678";
  std::string signs = "12345678";
  auto draw = [&] { return static_cast<std::size_t>(RandomDraw(platform, kPairCount) - 1); };
  for (std::size_t i = 0; i < kPairCount; ++i) {
    std::swap(meanings[i], meanings[draw()]);
    std::swap(signs[i], signs[draw()]);
  }
  for (std::size_t p = 0; p < kPairCount; ++p) {
    state.Cells[p] = std::string{meanings[p], signs[p]};
  }
}

// Where an arrow key takes the cursor; up and down run through the positions in number order,
// so down from 4 reaches the top of the right column.
int MovedCursor(int cursor, const std::string& key) {
  if (key == kRightArrowKey && cursor <= 4) return cursor + 4;
  if (key == kLeftArrowKey && cursor >= 5) return cursor - 4;
  if (key == kUpArrowKey && cursor > 1) return cursor - 1;
  if (key == kDownArrowKey && cursor < 8) return cursor + 1;
  return cursor;
}

void FrameSquare(Platform& platform, SquareSet set, int position, int colour) {
  if (set == SquareSet::kMeaning) {
    FrameMeaningSquare(platform, position, colour);
  } else {
    FrameSignSquare(platform, position, colour);
  }
}

// Moves the set's cursor until the space bar opens a square still in play.
void ChooseSquare(Platform& platform, State& state, SquareSet set) {
  const bool meanings = set == SquareSet::kMeaning;
  int& cursor = meanings ? state.MeaningCursor : state.SignCursor;
  const std::string& open = meanings ? state.MeaningOpen : state.SignOpen;
  for (;;) {
    FrameSquare(platform, set, cursor, kYellow);
    const std::string key = WaitKeyFrom(platform, kSpaceAndArrowKeys);
    if (key == " ") {
      if (open[static_cast<std::size_t>(cursor - 1)] == '0') break;
      platform.Beep();
      continue;
    }
    const int moved = MovedCursor(cursor, key);
    if (moved == cursor) continue;
    FrameSquare(platform, set, cursor, kDarkGrey);
    cursor = moved;
  }
  if (meanings) {
    TurnMeaningSquare(platform, state, cursor);
  } else {
    TurnSignSquare(platform, state, cursor);
  }
}

class Game final : public Stall {
 public:
  Game()
      : Stall({.module_name = "JeMag",
               .end_location = 4,
               .farewell_wait = FarewellWait::kBeforePicture}) {}

  void StartUp(Platform& platform) override { ShowSheet(platform, kSheet); }

  // Before the deal: the demonstration sets two squares of its own.
  void ExplanationPages(Platform& platform) override { game2::ExplanationPages(platform, state_); }

  void SetUpPlay(Platform& platform) override {
    Deal(platform, state_);
    ClearMain(platform);
    DrawSquares(platform);
    state_.OpenCount = 0;
    state_.Turns = 1;
    state_.MeaningOpen = "00000000";
    state_.SignOpen = "00000000";
    state_.MeaningCursor = 1;
    state_.SignCursor = 1;
    // 58 characters before the count, which ShowTurns redraws at x = 600.
    ShowTitle(platform, "Je mag hier niet.....                     Aantal beurten: 1");
    StatusText(platform, kMoveAndTurnPrompt);
  }

  bool GameOver() const override { return state_.OpenCount >= kAllPairsOpen; }

  TurnEnd PlayTurn(Platform& platform) override {
    EnterLocation(platform, 1);
    ChooseSquare(platform, state_, SquareSet::kMeaning);
    EnterLocation(platform, 2);
    ChooseSquare(platform, state_, SquareSet::kSign);
    EnterLocation(platform, 3);
    if (StopQuestion(platform) == TurnEnd::kStop) return TurnEnd::kStop;
    ClearStatus(platform);
    ++state_.Turns;
    const int meaning = MeaningNumber(state_, state_.MeaningCursor);
    const bool pair = meaning == SignNumber(state_, state_.SignCursor);
    // The answer is about the sign the meaning asked for.
    LogAnswer(platform, program.pupil, 2, SignOf(meaning).at.code, pair);
    if (pair) {
      state_.OpenCount += 2;
      state_.MeaningOpen[static_cast<std::size_t>(state_.MeaningCursor - 1)] = '1';
      state_.SignOpen[static_cast<std::size_t>(state_.SignCursor - 1)] = '1';
    } else {
      CoverSquares(platform, state_.MeaningCursor, state_.SignCursor);
    }
    if (state_.OpenCount < kAllPairsOpen) {
      ShowTurns(platform, kTurnCounter, state_.Turns);
      StatusText(platform, kMoveAndTurnPrompt);
    }
    return TurnEnd::kGoOn;
  }

  GameResult EndOfGame(Platform& platform) override {
    const bool finished = state_.OpenCount == kAllPairsOpen;
    if (finished) {
      // Turns is one more than the turns played: a game of eight pairs in eight turns shows 9.
      CentredBox(platform, 2, 1,
                 "Je had voor dit spel/" + std::to_string(state_.Turns) + " beurten nodig.");
      WaitSpace(platform);
      ReviewPairs(platform);
    } else {
      ShowNotFinished(platform);
    }
    return {.game_number = 2, .counts = {state_.Turns, kPairCount, 0}, .finished = finished};
  }

 private:
  State state_;
};
}  // namespace
}  // namespace game2

void RunGame2(Platform& platform, std::span<char* const> /*arguments*/) {
  game2::Game game;
  RunStall(platform, game);
}

}  // namespace parade
