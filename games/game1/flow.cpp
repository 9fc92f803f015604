// The steps of stall 1 as the frame runs them: start-up, the turns and the end.
#include <string>
#include <utility>

#include "games/game1/game1.h"
#include "games/games.h"
#include "shared/input/input.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace game1 {
namespace {
// Found holds one character for each place, '1' once its card is found; comparing with this string
// tells whether the board is done.
const std::string kAllFound(kCardCount, '1');

// Places count from 1 and the string from 0. The string must already be filled, and p = 0 would
// index far outside it.
char& CardOf(std::string& cards, int p) {
  return cards[static_cast<std::size_t>(p - 1)];
}

// Swaps only move letters about, so the pairs stay complete; drawing j equal to i leaves that card
// where it is.
void Shuffle(Platform& platform, State& state) {
  for (int i = 1; i <= kCardCount; ++i) {
    // j stays within the first 14 cards.
    const int j = RandomDraw(platform, 14);
    std::swap(CardOf(state.Board, i), CardOf(state.Board, j));
  }
}

// Moves the cursor with the arrow keys until the space bar; a move off the board does nothing.
void MoveCursor(Platform& platform, int& cursor) {
  for (;;) {
    const std::string key = WaitKeyFrom(platform, kSpaceAndArrowKeys);
    if (key == " ") return;
    int moved = cursor;
    // Right and left go by number, so right from 6 lands on 7, the start of the next row.
    if (key == kRightArrowKey && cursor < kCardCount) moved = cursor + 1;
    if (key == kLeftArrowKey && cursor > 1) moved = cursor - 1;
    if (key == kUpArrowKey && cursor > 6) moved = cursor - 6;
    // Place 18 is the last with a row below it: 18 + 6 = 24.
    if (key == kDownArrowKey && cursor < 19) moved = cursor + 6;
    if (moved == cursor) continue;
    // Neighbouring frames share a line, so the old one turns grey first; the other way round it
    // would wipe a side of the new yellow frame.
    DrawCellFrame(platform, cursor, kDarkGrey);
    cursor = moved;
    DrawCellFrame(platform, cursor, kYellow);
  }
}

// The cursor starts where it stood in the previous turn. A card that was already found is refused
// with a beep, and the choice goes on from there.
void ChooseFirstCard(Platform& platform, State& state) {
  EnterLocation(platform, 4);
  for (;;) {
    DrawCellFrame(platform, state.Cursor1, kYellow);
    MoveCursor(platform, state.Cursor1);
    if (CardOf(state.Found, state.Cursor1) == '0') {
      ShowCard(platform, state, state.Cursor1);
      // The sign's image covers the top line of the frame, so the frame is drawn after it.
      DrawCellFrame(platform, state.Cursor1, kDarkGrey);
      return;
    }
    platform.Beep();
    DrawCellFrame(platform, state.Cursor1, kDarkGrey);
  }
}

void ChooseSecondCard(Platform& platform, State& state) {
  EnterLocation(platform, 5);
  for (;;) {
    DrawCellFrame(platform, state.Cursor2, kYellow);
    MoveCursor(platform, state.Cursor2);
    // The first card is still '0' in Found, so it has to be excluded by place; otherwise it would
    // form a pair with itself.
    if (state.Cursor2 != state.Cursor1 && CardOf(state.Found, state.Cursor2) == '0') {
      DrawCellFrame(platform, state.Cursor2, kDarkGrey);
      ShowCard(platform, state, state.Cursor2);
      return;
    }
    platform.Beep();
    DrawCellFrame(platform, state.Cursor2, kDarkGrey);
  }
}

// The turn after its two cards are turned: the stop question, then the pair check.
TurnEnd FinishTurn(Platform& platform, const GameProgram& program, State& state) {
  EnterLocation(platform, 6);
  if (StopQuestion(platform) == TurnEnd::kStop) return TurnEnd::kStop;
  ClearStatus(platform);
  // A stop returned above, so the turn it broke off is not counted.
  ++state.Turns;
  const char first = CardOf(state.Board, state.Cursor1);
  if (first != CardOf(state.Board, state.Cursor2)) {
    // HideCard wipes the frame as well, hence the outline after it. When the cards are neighbours,
    // the second outline also restores their shared line.
    HideCard(platform, state.Cursor1);
    DrawCellFrame(platform, state.Cursor1, kDarkGrey);
    HideCard(platform, state.Cursor2);
    DrawCellFrame(platform, state.Cursor2, kDarkGrey);
    StatusText(platform, kMoveAndTurnPrompt);
    ShowTurns(platform, kTurnCounter, state.Turns);
    return TurnEnd::kGoOn;
  }
  CardOf(state.Found, state.Cursor1) = '1';
  CardOf(state.Found, state.Cursor2) = '1';
  // The question leaves the main area cleared, so the board must be drawn again, unless this was
  // the last pair and the end follows.
  MeaningQuestion(platform, program, state, SignByLetter(first));
  if (state.Found != kAllFound) {
    DrawBoard(platform, state);
    StatusText(platform, kMoveAndTurnPrompt);
  }
  return TurnEnd::kGoOn;
}

// The steps share state_: StartUp lays out the board that the explanation shows, SetUpPlay
// shuffles it and resets the turn data, and the turns then work on it.
class Game final : public Stall {
 public:
  Game() : Stall({.module_name = "PasOp", .end_location = 7}) {}

  void StartUp(Platform& platform) override {
    ShowSheet(platform, kSheet);
    state_.Board = kUnshuffledBoard;
    EnterLocation(platform, 1);  // the sign table is data and stands ready
    EnterLocation(platform, 3);
  }

  // Before the shuffle: the demonstration shows the unshuffled board.
  void ExplanationPages(Platform& platform) override { game1::ExplanationPages(platform, state_); }

  void SetUpPlay(Platform& platform) override {
    Shuffle(platform, state_);
    ClearMain(platform);
    DrawBoard(platform, state_);
    state_.Turns = 1;
    state_.Found = std::string(kCardCount, '0');
    state_.Cursor1 = 1;
    state_.Cursor2 = 1;
    ShowTitle(platform, "Pas op....." + std::string(31, ' ') + "Aantal beurten: 1");
    StatusText(platform, kMoveAndTurnPrompt);
  }

  bool GameOver() const override { return state_.Found == kAllFound; }

  TurnEnd PlayTurn(Platform& platform) override {
    // The second choice is checked against Cursor1, so the first must be made before it.
    ChooseFirstCard(platform, state_);
    ChooseSecondCard(platform, state_);
    return FinishTurn(platform, program, state_);
  }

  GameResult EndOfGame(Platform& platform) override {
    // A found pair adds one right or wrong answer, so the sum reaches kSignCount only when the
    // questions for the whole board were answered, not after an earlier stop.
    const bool finished = state_.Correct + state_.Wrong == kSignCount;
    ShowEndBox(platform, finished,
               "Je had " + std::to_string(state_.Turns) + " beurten nodig...../", state_.Correct,
               state_.Wrong);
    return {.game_number = 1,
            .counts = {state_.Turns, state_.Correct, state_.Wrong},
            .finished = finished};
  }

 private:
  State state_;
};
}  // namespace
}  // namespace game1

void RunGame1(Platform& platform, std::span<char* const> /*arguments*/) {
  game1::Game game;
  RunStall(platform, game);
}

}  // namespace parade
