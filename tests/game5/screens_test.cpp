// What the questions and the title show, turn by turn, held against the same texts drawn by
// the shared routines with the picture font.
#include <string>
#include <vector>

#include "shared/png/indexed_png.h"
#include "shared/screen/screen.h"
#include "tests/game5/game5_fixture.h"

namespace parade::testing {
namespace {

struct QuestionCase {
  int turn;
  // The four choices in table order; a choice of 55 characters or more as its two lines.
  std::vector<std::vector<std::string>> choices;
  int line_count;
  int x;
};

const QuestionCase kQuestions[] = {
    {1,
     {{"Je mag hier niet de straat infietsen. Ook niet van de", "andere kant."},
      {"Je mag hier niet lopen."},
      {"Je mag hier niet je fiets of bromfiets neerzetten."},
      {"Pas op, hier is gevaar."}},
     7,
     19},
    {2,
     {{"Je mag hier niet van deze kant de straat infietsen."},
      {"Je moet hier lopen."},
      {"Je mag hier niet de straat infietsen. Ook niet van de", "andere kant."},
      {"Kijk hier is een doodlopende weg."}},
     7,
     19},
    // Widest line: the 48 characters before the blank at 49, plus 3; x = (639 - 520) / 2 - 15.
    {4,
     {{"Kijk hier is een autoweg."},
      {"Pas op, hier zijn tegemoetkomers."},
      {"Kijk hier is een weg waar je van 2 kanten in mag", "rijden."},
      {"Pas op voor opspattende steentjes."}},
     7,
     44},
    {6,
     {{"Kijk hier is een parkeerplaats."},
      {"Kijk hier is een camping."},
      {"Je mag hier niet stoppen."},
      {"Je moet hier parkeren."}},
     6,
     134},
    {12,
     {{"Kijk hier is een weg waar je van 2 kanten in mag", "rijden."},
      {"Kijk hier is een autoweg."},
      {"Pas op, hier zijn veel viaducten."},
      {"Kijk hier is een tunnel of brug voor voetgangers."}},
     7,
     44},
    // Exactly 55 characters: wrapped too.
    {17,
     {{"Pas op, voor tegemoetkomers."},
      {"Je mag hier niet keren met je fiets."},
      {"Je moet hier rechtdoor met je fiets."},
      {"Je mag hier niet links- of rechtsaf slaan met je", "fiets."}},
     7,
     44},
};

// The box text with the meaning moved to where it was drawn.
std::string BoxText(const QuestionCase& question, int answer) {
  std::vector<std::vector<std::string>> choices = question.choices;
  std::swap(choices[0], choices[static_cast<std::size_t>(answer - 1)]);
  std::string text = "Welk bord zag je:/ ";
  for (std::size_t e = 0; e < choices.size(); ++e) {
    text += "/" + std::to_string(e + 1) + ") " + choices[e][0];
    if (choices[e].size() == 2) text += "/   " + choices[e][1];
  }
  return text;
}

// The title while t turns are done: the number left stands at x 520 and "beurten" at x 550.
std::string Title(int t) {
  std::string left = std::to_string(23 - t);
  left.resize(2, ' ');
  return std::string(kTitleStart) + left + (t == kTurns ? " beurt" : " beurten");
}

using Questions = Game5Run;

TEST_F(Questions, EveryTurnShowsItsCounterAndTheQuestionBoxesWrapAndStandWhereTheyShould) {
  Write("data/3.dat", "");
  const std::array<int, kTurns> answers = PredictedAnswers();
  const std::string script =
      "key space\nkey n\nkey space\n" + AnswerScript(
                                            answers, [](int) { return true; }, "question-");
  ASSERT_EQ(PlayGame("WDSPEL5", 3, script), 0) << harness_output();

  PictureConsole oracle;
  Platform& platform = oracle.platform();
  StatusText(platform, "Kies 1, 2, 3 of 4.....");
  for (int t = 1; t <= kTurns; ++t) {
    SCOPED_TRACE("turn " + std::to_string(t));
    const ScreenImage shot = ReadIndexedPng(shots() / ("question-" + std::to_string(t) + ".png"));
    ShowTitle(platform, Title(t));
    EXPECT_EQ(Difference(shot, oracle.Visible(), 0, 1, 639, 27), "") << "title " << Title(t);
    EXPECT_EQ(Difference(shot, oracle.Visible(), 0, 322, 639, 348), "") << "status strip";
  }
  for (const QuestionCase& question : kQuestions) {
    SCOPED_TRACE("turn " + std::to_string(question.turn));
    const int answer = answers[static_cast<std::size_t>(question.turn - 1)];
    ClearMain(platform);
    TextBox(platform, question.x, 115, question.line_count, 1, BoxText(question, answer));
    const ScreenImage shot =
        ReadIndexedPng(shots() / ("question-" + std::to_string(question.turn) + ".png"));
    EXPECT_EQ(Difference(shot, oracle.Visible(), 0, 115, 639, 320), "")
        << "meaning under " << answer;
  }
}

}  // namespace
}  // namespace parade::testing
