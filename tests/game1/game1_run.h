#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "shared/machine/platform.h"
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
};

// What the game will draw from its random generator, predicted with the platform's own
// generator started from the same clock.
class Draws {
 public:
  explicit Draws(double seconds_since_midnight);
  // INT(RND * n) + 1
  int Next(int n);
  std::string ShuffledBoard();
  Question NextQuestion(char letter);

 private:
  TemporaryRoot root_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Platform> platform_;
};

// Script lines that walk a cursor to a card: along the columns with the arrows left and right
// first, then up and down.
std::string Walk(int& cursor, int to);

// A whole game as a pupil plays it knowing the board: every turn turns a pair, in the order of
// the signs, and question k is answered right when answers[k] is 'r'; with a miss, the first
// turn turns the first "a" and a card beside it that is not one. Returns the script from the
// first card to the last feedback, with shots "question-X", "page0-X" and "feedback-X" for the
// sign of letter X; fills in the questions asked.
std::string Pairs(Draws& draws, const std::string& board, const std::string& answers, bool miss,
                  std::array<Question, 12>& questions);

// The question box about a sign as the rules build it.
void DrawQuestion(Platform& platform, char letter, const Question& question);
// The frame, the sign and the box of a wrong answer.
void DrawWrongAnswer(Platform& platform, char letter);

// Game 1 under parade-play, its screens held against the golden images of tests/game1.
class Game1Run : public ProgramRun {
 protected:
  Game1Run() : ProgramRun(PARADE_GOLDEN_DIR) {}

  // The card around which a shot shows the yellow cursor frame; 0 when none or several.
  int FramedCard(const std::string& shot) const;
  // Expects the screen to show what the drawing makes of a dark grey page, with the
  // picture font and the artwork of the hidden page of the same moment (a "page 0" shot).
  void ExpectDrawn(const std::filesystem::path& screen, const std::filesystem::path& page0,
                   const std::function<void(Platform&)>& drawing) const;
};

}  // namespace parade::testing
