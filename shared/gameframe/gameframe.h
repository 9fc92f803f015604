#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shared/machine/platform.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "shared/signs/sign_catalogue.h"

namespace parade {

// What every game program keeps besides its own game state.
struct GameProgram {
  HandOff pupil;           // from the hand-off; only a valid number names a file
  std::string start_time;  // HH:MM:SS, for the play time of the result record
};

// How a turn ends: the game goes on, or the pupil has stopped it.
enum class TurnEnd { kGoOn, kStop };

// When the end waits for the space bar: after loading the farewell picture, or (game 2)
// before.
enum class FarewellWait { kAfterPicture, kBeforePicture };

// What the frame needs to know of a game besides its steps.
struct StallCard {
  const char* module_name;  // in the error trace
  int end_location;         // the location code of the end of the game
  FarewellWait farewell_wait = FarewellWait::kAfterPicture;
};

// One stall of the fair: the steps each game fills in. RunStall runs them in the order all
// seven share:
//   start-up: ProgramInit, the game's StartUp, "Verder met de spatiebalk", the explanation
//             offer (ExplanationPages on "j"), SetUpPlay;
//   the turns: PlayTurn until GameOver or until a turn ends with the pupil's stop;
//   the end:   the end's location code, status strip and turn counter cleared, EndOfGame;
//   the farewell: the farewell picture, "Even wachten" and the result record.
class Stall {
 public:
  explicit Stall(const StallCard& stall_card) : card(stall_card) {}
  virtual ~Stall() = default;
  Stall(const Stall&) = delete;
  Stall& operator=(const Stall&) = delete;

  // The game's own start-up after ProgramInit: its artwork into the hidden page, its tables
  // filled.
  virtual void StartUp(Platform& platform) = 0;
  // What the pupil sees after answering "j" to the explanation offer.
  virtual void ExplanationPages(Platform& platform) = 0;
  // The title and the game's screen, ready for the first turn.
  virtual void SetUpPlay(Platform& platform) = 0;
  // Whether the game has no turn left to play.
  virtual bool GameOver() const = 0;
  // One turn, with the stop question where the game asks it.
  virtual TurnEnd PlayTurn(Platform& platform) = 0;
  // The game's result box (and review); the game's part of its result record.
  virtual GameResult EndOfGame(Platform& platform) = 0;

  const StallCard card;
  GameProgram program;  // read by ProgramInit, before StartUp
};

void RunStall(Platform& platform, Stall& stall);

// INT(RND * n) + 1: a whole number 1..n, each equally likely.
int RandomDraw(Platform& platform, int n);

// Loads the sheet's window into the hidden page at its own place.
void ShowSheet(Platform& platform, const signs::Sheet& sheet);

// The status text while the pupil moves over squares with the arrow keys (games 1 and 2).
inline constexpr std::string_view kMoveAndTurnPrompt =
    "Bewegen met de pijltjes          Omdraaien met de spatiebalk";

// A demonstration of the explanation pages: the status text, the cursor's frame at `from`,
// then one step a second to `to`, each step moving the frame; then four seconds to look.
using FrameRoutine = void (*)(Platform& platform, int square, int colour);
void DemonstrateWalk(Platform& platform, std::string_view text, FrameRoutine frame, int from,
                     int to);

// How a game spells the space bar in its stop question.
enum class SpaceBarWord { kLowerCase, kCapital };

// The question after a turn: the space bar goes on, "S" asks again whether the pupil really
// wants to stop. A game that clears its feedback once the key is in (game 4) says how.
TurnEnd StopQuestion(Platform& platform, SpaceBarWord word = SpaceBarWord::kLowerCase,
                     const std::function<void()>& after_the_key = nullptr);

// The turn counter in the title strip: a grey box of rows 1..27 from x to x_right, the
// number in style 2 at (x, 5).
struct TurnCounter {
  int x;
  int x_right;
  // A counter that counts down shows the turns left, this one included, of last_turn, and in
  // the last turn blanks the plural's last letters (plural_x1..plural_x2): "beurten" to
  // "beurt". 0: the counter shows the turn's number.
  int last_turn = 0;
  int plural_x1 = 0;
  int plural_x2 = 0;
};
// The counter of the games that count up: wide enough for four digits, so that a long game
// never draws a new digit over an old one.
inline constexpr TurnCounter kTurnsSoFar{600, 639};
void ShowTurns(Platform& platform, const TurnCounter& counter, int turn);

// One of "Prima.....", "Heel goed....." and "Uitstekend.....", drawn at random, blanks up to
// 15 characters.
std::string DrawPraise(Platform& platform);

// What games 1 to 4 show when the pupil stopped before the end.
void ShowNotFinished(Platform& platform);
// The end box of games 1, 3 and 4: the first line, "N borden wist je,/" and "N borden wist je
// nog niet.....", with "1 bord" for one; ShowNotFinished when the game was not finished.
void ShowEndBox(Platform& platform, bool finished, const std::string& first_line, int correct,
                int wrong);

}  // namespace parade
