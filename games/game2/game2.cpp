#include "games/game2/game2.h"

#include <string>
#include <utility>

#include "games/game2/board.h"
#include "games/game2/sign_table.h"
#include "shared/input/input.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/screen/screen.h"
#include "shared/trace/trace.h"

namespace parade {

namespace {
using namespace game2;

const std::string kRight{'\0', '\x4D'};
const std::string kLeft{'\0', '\x4B'};
const std::string kUp{'\0', '\x48'};
const std::string kDown{'\0', '\x50'};
const std::string kSquareKeys = " " + kRight + kLeft + kUp + kDown;

enum class SquareSet { kMeaning, kSign };

void StartUp(Platform& platform, Game2State& state) {
  ProgramInit(platform, "JeMag", state.program);
  ShowPicture(platform, 9, 0, 0, 570, 150, 0, 0);
  WaitSpace(platform);
  OfferExplanation(platform, [&] { ExplanationPages(platform, state); });
}

// Two independent shuffles: one lays out the meanings, the other the signs.
void Deal(Platform& platform, Game2State& state) {
  std::string meanings = "12345678";
  std::string signs = "12345678";
  auto draw = [&] { return static_cast<std::size_t>(platform.Rnd() * kPairCount); };
  for (std::size_t i = 0; i < kPairCount; ++i) {
    std::swap(meanings[i], meanings[draw()]);
    std::swap(signs[i], signs[draw()]);
  }
  for (std::size_t p = 0; p < kPairCount; ++p) {
    state.Cells[p] = std::string{meanings[p], signs[p]};
  }
}

void SetUpBoard(Platform& platform, Game2State& state) {
  ClearMain(platform);
  DrawSquares(platform);
  state.OpenCount = 0;
  state.Turns = 1;
  state.MeaningOpen = "00000000";
  state.SignOpen = "00000000";
  state.MeaningCursor = 1;
  state.SignCursor = 1;
  // 58 characters before the count, which ShowTurns redraws at x = 600.
  ShowTitle(platform, "Je mag hier niet.....                     Aantal beurten: 1");
  StatusText(platform, kMovingText);
}

// Where an arrow key takes the cursor; up and down run through the positions in number order,
// so down from 4 reaches the top of the right column.
int MovedCursor(int cursor, const std::string& key) {
  if (key == kRight && cursor <= 4) return cursor + 4;
  if (key == kLeft && cursor >= 5) return cursor - 4;
  if (key == kUp && cursor > 1) return cursor - 1;
  if (key == kDown && cursor < 8) return cursor + 1;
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
void ChooseSquare(Platform& platform, Game2State& state, SquareSet set) {
  const bool meanings = set == SquareSet::kMeaning;
  int& cursor = meanings ? state.MeaningCursor : state.SignCursor;
  const std::string& open = meanings ? state.MeaningOpen : state.SignOpen;
  for (;;) {
    FrameSquare(platform, set, cursor, kYellow);
    const std::string key = WaitKeyFrom(platform, kSquareKeys);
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

// The turns until every pair is open or the pupil stops.
void PlayTurns(Platform& platform, Game2State& state) {
  while (state.OpenCount < kAllPairsOpen) {
    EnterLocation(platform, 1);
    ChooseSquare(platform, state, SquareSet::kMeaning);
    EnterLocation(platform, 2);
    ChooseSquare(platform, state, SquareSet::kSign);
    EnterLocation(platform, 3);
    if (StopQuestion(platform)) return;
    ClearStatus(platform);
    ++state.Turns;
    const int meaning = MeaningNumber(state, state.MeaningCursor);
    const bool pair = meaning == SignNumber(state, state.SignCursor);
    // The answer is about the sign the meaning asked for.
    LogAnswer(platform, state.program.pupil_number_text, 2, Sign(meaning).code, pair);
    if (pair) {
      state.OpenCount += 2;
      state.MeaningOpen[static_cast<std::size_t>(state.MeaningCursor - 1)] = '1';
      state.SignOpen[static_cast<std::size_t>(state.SignCursor - 1)] = '1';
    } else {
      CoverSquares(platform, state.MeaningCursor, state.SignCursor);
    }
    if (state.OpenCount < kAllPairsOpen) {
      ShowTurns(platform, state.Turns);
      StatusText(platform, kMovingText);
    }
  }
}

void EndOfGame(Platform& platform, const Game2State& state) {
  EnterLocation(platform, 4);
  ClearStatus(platform);
  ClearTurnCounter(platform);
  const bool finished = state.OpenCount == kAllPairsOpen;
  if (finished) {
    // Turns is one more than the turns played: a game of eight pairs in eight turns shows 9.
    CentredBox(platform, 2, 1,
               "Je had voor dit spel/" + std::to_string(state.Turns) + " beurten nodig.");
    WaitSpace(platform);
    ReviewPairs(platform);
  } else {
    ShowNotFinished(platform);
  }
  Farewell(platform, state.program, {2, {state.Turns, 8, 0}, finished},
           FarewellWait::kBeforePicture);
}
}  // namespace

void RunGame2(Platform& platform, std::span<char* const> /*arguments*/) {
  Game2State state;
  StartUp(platform, state);
  Deal(platform, state);
  SetUpBoard(platform, state);
  PlayTurns(platform, state);
  EndOfGame(platform, state);
}

}  // namespace parade
