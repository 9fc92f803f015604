/*
 * Runs the game from start to farewell: the unshuffled board for the explanation, the shuffle,
 * then turns until the board is found or the pupil stops. One Game1State, made in RunGame1, passes
 * through the steps; Board holds the sign letters by place and Found marks the open ones. Board
 * must be filled before the explanation and Found before the first turn, since CardOf indexes them
 * without a check.
 */
#include "games/game1/game1.h"

#include <string>
#include <utility>

#include "shared/input/input.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace game1 {
namespace {
// An arrow key is two characters, a zero and a letter. The braces keep the zero in the string; a
// plain literal would end at it.
const std::string kRight{'\0', 'M'};
const std::string kLeft{'\0', 'K'};
const std::string kUp{'\0', 'H'};
const std::string kDown{'\0', 'P'};
// Built from the strings above, which must therefore be defined earlier in the file.
const std::string kCardKeys = " " + kRight + kLeft + kUp + kDown;
const std::string kAllFound(24, '1');

char& CardOf(std::string& cards, int p) {
  return cards[static_cast<std::size_t>(p - 1)];
}

void Shuffle(Platform& platform, Game1State& state) {
  for (int i = 1; i <= 24; ++i) {
    // j stays within the first 14 cards.
    const int j = static_cast<int>(platform.Rnd() * 14) + 1;
    std::swap(CardOf(state.Board, i), CardOf(state.Board, j));
  }
}

// Moves the cursor with the arrow keys until the space bar; a move off the board does nothing.
void MoveCursor(Platform& platform, int& cursor) {
  for (;;) {
    const std::string key = WaitKeyFrom(platform, kCardKeys);
    if (key == " ") return;
    int moved = cursor;
    if (key == kRight && cursor < 24) moved = cursor + 1;
    if (key == kLeft && cursor > 1) moved = cursor - 1;
    if (key == kUp && cursor > 6) moved = cursor - 6;
    // The bottom row is 19 to 24, so a move down is possible up to 18.
    if (key == kDown && cursor < 19) moved = cursor + 6;
    // At an edge nothing was moved, so the frame need not be drawn again.
    if (moved == cursor) continue;
    DrawCellFrame(platform, cursor, kDarkGrey);
    cursor = moved;
    DrawCellFrame(platform, cursor, kYellow);
  }
}

void ChooseFirstCard(Platform& platform, Game1State& state) {
  EnterLocation(platform, 4);
  for (;;) {
    // A refused choice left the frame grey, so it turns yellow again on each pass.
    DrawCellFrame(platform, state.Cursor1, kYellow);
    MoveCursor(platform, state.Cursor1);
    if (CardOf(state.Found, state.Cursor1) == '0') {
      ShowCard(platform, state, state.Cursor1);
      DrawCellFrame(platform, state.Cursor1, kDarkGrey);
      return;
    }
    platform.Beep();
    DrawCellFrame(platform, state.Cursor1, kDarkGrey);
  }
}

void ChooseSecondCard(Platform& platform, Game1State& state) {
  EnterLocation(platform, 5);
  for (;;) {
    DrawCellFrame(platform, state.Cursor2, kYellow);
    MoveCursor(platform, state.Cursor2);
    // Refuses found cards and the card just opened, whose mark in Found does not change until the
    // pair is complete.
    if (state.Cursor2 != state.Cursor1 && CardOf(state.Found, state.Cursor2) == '0') {
      DrawCellFrame(platform, state.Cursor2, kDarkGrey);
      ShowCard(platform, state, state.Cursor2);
      return;
    }
    platform.Beep();
    DrawCellFrame(platform, state.Cursor2, kDarkGrey);
  }
}

// One turn after its two cards are turned; false when the pupil stopped.
bool FinishTurn(Platform& platform, Game1State& state) {
  EnterLocation(platform, 6);
  // True means that the pupil stops; the two open cards are then neither compared nor counted.
  if (StopQuestion(platform)) return false;
  ClearStatus(platform);
  ++state.Turns;
  const char first = CardOf(state.Board, state.Cursor1);
  // The two cards of a pair carry the same letter, so comparing letters is enough.
  if (first != CardOf(state.Board, state.Cursor2)) {
    HideCard(platform, state.Cursor1);
    DrawCellFrame(platform, state.Cursor1, kDarkGrey);
    HideCard(platform, state.Cursor2);
    DrawCellFrame(platform, state.Cursor2, kDarkGrey);
    StatusText(platform, kPlayPrompt);
    ShowTurns(platform, state.Turns);
    return true;
  }
  // Marked before the question, so the redraw after it shows the pair open.
  CardOf(state.Found, state.Cursor1) = '1';
  CardOf(state.Found, state.Cursor2) = '1';
  MeaningQuestion(platform, state, SignByLetter(first));
  if (state.Found != kAllFound) {
    DrawBoard(platform, state);
    StatusText(platform, kPlayPrompt);
  }
  return true;
}

void EndOfGame(Platform& platform, const Game1State& state) {
  EnterLocation(platform, 7);
  ClearStatus(platform);
  ClearTurnCounter(platform);
  // 24 cards make 12 pairs with one question each: 9 right and 3 wrong is finished, 5 and 2 is
  // not.
  const bool finished = state.Correct + state.Wrong == 12;
  if (finished) {
    CentredBox(platform, 3, 1,
               "Je had " + std::to_string(state.Turns) + " beurten nodig...../" +
                   KnownSigns(state.Correct, state.Wrong));
  } else {
    ShowNotFinished(platform);
  }
  // The counts go along after an early stop too, with finished telling the two cases apart.
  Farewell(platform, state.program,
           {.game_number = 1,
            .counts = {state.Turns, state.Correct, state.Wrong},
            .finished = finished});
}
}  // namespace
}  // namespace game1

void RunGame1(Platform& platform, std::span<char* const> /*arguments*/) {
  using namespace game1;
  Game1State state;
  ProgramInit(platform, "PasOp", state.program);
  ShowPicture(platform, 7, 0, 0, 577, 222, 0, 0);
  state.Board = kUnshuffledBoard;
  EnterLocation(platform, 1);  // the sign table is data and stands ready

  EnterLocation(platform, 3);
  WaitSpace(platform);
  // Has to come before the shuffle, because the demonstration relies on fixed cards at places 6
  // and 2.
  OfferExplanation(platform, [&] { ExplanationPages(platform, state); });
  Shuffle(platform, state);
  ClearMain(platform);
  DrawBoard(platform, state);
  state.Turns = 1;
  state.Found = std::string(24, '0');
  state.Cursor1 = 1;
  state.Cursor2 = 1;
  ShowTitle(platform, "Pas op....." + std::string(31, ' ') + "Aantal beurten: 1");
  StatusText(platform, kPlayPrompt);

  // Ends by a full board or by the break; both lead to EndOfGame, which tells them apart by the
  // answers given.
  while (state.Found != kAllFound) {
    ChooseFirstCard(platform, state);
    ChooseSecondCard(platform, state);
    if (!FinishTurn(platform, state)) break;
  }
  EndOfGame(platform, state);
}

}  // namespace parade
