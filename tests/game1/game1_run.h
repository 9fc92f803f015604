#pragma once

#include <array>
#include <string>

#include "shared/machine/platform.h"
#include "shared/machine/screen_image.h"
#include "tests/support/predicted_draws.h"
#include "tests/support/program_run.h"

namespace parade::testing {

// The warning signs of game 1 as the pupil is taught them: letter "a" + k is row k, with the
// point of its image on picture 7.
struct WarningSign {
  int x, y;
  const char* meaning;
};
extern const std::array<WarningSign, 12> kWarningSigns;

// A meaning question as the game will ask it.
struct Question {
  int answer_pos = 0;
  std::array<std::string, 4> meanings;
  int redraws = 0;  // meanings drawn again because the choices held them already
  int praise = 0;   // the praise a right answer draws, 1..3; 0 when answered wrong
};

// What the game will draw from its random generator, predicted with the platform's own
// generator started from the same clock.
class Draws : public PredictedDraws {
 public:
  using PredictedDraws::PredictedDraws;
  int Next(int n) { return Draw(n); }
  std::string ShuffledBoard();
  Question NextQuestion(char letter);
};

// Script lines that walk a cursor to a card: along the columns with the arrows left and right
// first, then up and down.
std::string Walk(int& cursor, int to);

// A whole game as a pupil plays it knowing the board: every turn turns a pair, in the order of
// the signs, and question k is answered right when answers[k] is 'r'; with a miss, the first
// turn turns the first "a" and a card beside it that is not one. Returns the script from the
// first card to the last feedback, with shots "question-X" and "feedback-X" for the sign of
// letter X; fills in the questions asked.
std::string Pairs(Draws& draws, const std::string& board, const std::string& answers, bool miss,
                  std::array<Question, 12>& questions);

// What the screen of a question about a sign shows: the box with the choices, the sign of
// picture 7 in its frame and the prompt.
void ExpectQuestion(const ScreenImage& screen, char letter, const Question& question);
// The sign in its frame, the box naming the right meaning and the prompt to go on.
void ExpectWrongAnswer(const ScreenImage& screen, char letter);
// The farewell: picture 18 beside the "Even wachten" box.
void ExpectFarewell(const ScreenImage& screen);

// Game 1 under parade-play, its screens held against the golden images of tests/game1.
class Game1Run : public ProgramRun {
 protected:
  Game1Run() : ProgramRun(PARADE_GOLDEN_DIR) {}

  // The card around which a shot shows the yellow cursor frame; 0 when none or several.
  int FramedCard(const std::string& shot) const;
};

}  // namespace parade::testing
