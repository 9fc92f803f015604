#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "shared/machine/platform.h"

namespace parade {

// What every game program keeps besides its own game state.
struct GameProgram {
  std::string pupil_number_text;  // from the hand-off file; only a valid one names a file
  std::string start_time;         // HH:MM:SS, for the play time of the result record
};

// Starts a game program: the graphics mode with both pages kept, the random generator from the
// clock, the start time, the failure trap and the pupil from the hand-off file.
void ProgramInit(Platform& platform, const char* module_name, GameProgram& program);

// Asks whether the pupil wants the explanation; on "j" draws the "Uitleg" label in the title
// strip and shows the game's pages.
void OfferExplanation(Platform& platform, const std::function<void()>& explanation_pages);

// How a game spells the space bar in its stop question.
enum class SpaceBarWord { kLowerCase, kCapital };

// A demonstration of the explanation pages: the status text, the cursor's frame at `from`,
// then one step a second to `to`, each step moving the frame; then four seconds to look.
using FrameRoutine = void (*)(Platform& platform, int square, int colour);
void DemonstrateWalk(Platform& platform, std::string_view text, FrameRoutine frame, int from,
                     int to);

// The question after a turn: the space bar goes on, "S" asks again. True when the pupil
// really wants to stop. A game that clears its feedback once the key is in (game 4) says how.
bool StopQuestion(Platform& platform, SpaceBarWord word = SpaceBarWord::kLowerCase,
                  const std::function<void()>& after_the_key = nullptr);

// The turn counter in the title: fills columns x_left..x_right of the title strip with grey
// and draws the text in style 2 at (x_left, 5).
void DrawTurnCounter(Platform& platform, int x_left, int x_right, std::string_view text);

// The first step of every end: removes the turn counter from the title.
void ClearTurnCounter(Platform& platform);
// What games 1 to 4 show when the pupil stopped before the end.
void ShowNotFinished(Platform& platform);
// The last two lines of the end boxes of games 1, 3 and 4: "N borden wist je,/" and "N borden
// wist je nog niet.....", with "1 bord" for one.
std::string KnownSigns(int correct, int wrong);

// When the end waits for the space bar: after loading the farewell picture, or (game 2)
// before.
enum class FarewellWait { kAfterPicture, kBeforePicture };

// What the end sequence writes into the result record.
struct GameOutcome {
  int game_number = 0;
  std::array<int, 3> counts{};  // bytes 7 to 9 of the record
  bool finished = false;        // byte 10, "j" or "n"
};

// The end of every game after its result box: the farewell picture, the "Even wachten" box
// and the result record.
void Farewell(Platform& platform, const GameProgram& program, const GameOutcome& outcome,
              FarewellWait wait = FarewellWait::kAfterPicture);

}  // namespace parade
