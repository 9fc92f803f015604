// What the questions and the title show, turn by turn, held against the same texts drawn by
// the shared routines with the picture font.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "shared/png/indexed_png.h"
#include "shared/screen/screen.h"
#include "tests/game5/game5_fixture.h"
#include "tests/support/screen_facts.h"
#include "shared/png/indexed_png.h"

namespace parade::testing {
namespace {

// One question whose box is checked pixel by pixel. The first choice in the list is the right
// meaning; BoxText moves it to the place that was drawn, so the table does not depend on the start
// time.
struct QuestionCase {
  int turn;
  // The four choices in table order; a choice of 55 characters or more as its two lines.
  std::vector<std::vector<std::string>> choices;
  // The question, a blank line and four choices make 6 lines; a choice that wraps adds one, which
  // makes 7. Moving the right meaning does not change the count.
  int line_count;
  // The left edge moves left as the widest line grows: 53 characters before the wrap give 19 in
  // turn 1, 48 give 44 in turn 4, and 31 without a wrap give 134 in turn 6.
  int x;
};

// The wrapped choice comes first in turns 1 and 12, third in turns 2 and 4 and fourth in turn 17;
// turn 6 has none, so the shorter box is covered too.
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
  // Works on a copy, because the table is shared by all cases. The right meaning changes places
  // with the choice at the drawn number: with answer 3, the third choice moves to number 1. With
  // answer 1 the swap changes nothing.
  std::vector<std::vector<std::string>> choices = question.choices;
  std::swap(choices[0], choices[static_cast<std::size_t>(answer - 1)]);
  // A "/" starts a new line in the box, and the single blank after it makes the empty line between
  // question and choices.
  std::string text = "Welk bord zag je:/ ";
  for (std::size_t e = 0; e < choices.size(); ++e) {
    text += "/" + std::to_string(e + 1) + ") " + choices[e][0];
    // Three blanks, as wide as "1) ", put the second line under the text of the first instead of
    // under its number.
    if (choices[e].size() == 2) text += "/   " + choices[e][1];
  }
  return text;
}

// The title while t turns are done: the number left stands at x 520 and "beurten" at x 550.
std::string Title(int t) {
  // The turn being asked still counts as left: question 1 shows 22 and question 22 shows 1.
  std::string left = std::to_string(23 - t);
  // Padded to two characters, so that the word after the number keeps its place when one digit is
  // left: "1 " and then " beurt".
  left.resize(2, ' ');
  return std::string(kTitleStart) + left + (t == kTurns ? " beurt" : " beurten");
}

using Questions = Game5Run;

// Plays one full game with a shot of each question, then draws the expected parts on a second
// console and compares them region by region. Titles and status strip are checked for all 22
// turns, the boxes for the turns in the table.
TEST_F(Questions, EveryTurnShowsItsCounterAndTheQuestionBoxesWrapAndStandWhereTheyShould) {
  Write("data/3.dat", "");
  const std::array<int, kTurns> answers = PredictedAnswers();
  const std::string script =
      "key space\nkey n\nkey space\n" + AnswerScript(
                                            answers, [](int) { return true; }, "question-");
  ASSERT_EQ(PlayGame("WDSPEL5", 3, script), 0) << harness_output();

  PictureConsole oracle;
  Platform& platform = oracle.platform();
  // Drawn once, since the same prompt is expected at the bottom of each question.
  StatusText(platform, "Kies 1, 2, 3 of 4.....");
  for (int t = 1; t <= kTurns; ++t) {
    SCOPED_TRACE("turn " + std::to_string(t));
    const ScreenImage shot = ReadIndexedPng(shots() / ("question-" + std::to_string(t) + ".png"));
    ShowTitle(platform, Title(t));
    // Only the title's rows are compared, as the oracle has no question box at this point; the
    // next check does the same for the status strip.
    EXPECT_EQ(Difference(shot, oracle.Visible(), 0, 1, 639, 27), "") << "title " << Title(t);
    EXPECT_EQ(Difference(shot, oracle.Visible(), 0, 322, 639, 348), "") << "status strip";
  }
  for (const QuestionCase& question : kQuestions) {
    SCOPED_TRACE("turn " + std::to_string(question.turn));
    const int answer = answers[static_cast<std::size_t>(question.turn - 1)];
    // The previous case's box has to go first: a wider or taller one would otherwise stick out
    // around the next.
    ClearMain(platform);
    TextBox(platform, question.x, 115, question.line_count, 1, BoxText(question, answer));
    const ScreenImage shot =
        ReadIndexedPng(shots() / ("question-" + std::to_string(question.turn) + ".png"));
    // The full width is compared, from the top of the box down to just above the status strip, so
    // a box that is shifted, too large or has left something beside it fails as well.
    EXPECT_EQ(Difference(shot, oracle.Visible(), 0, 115, 639, 320), "")
        << "meaning under " << answer;
  }
}

// The four meanings offered with each sign, the right one first, as the pupil reads them.
const std::array<std::array<const char*, 4>, kTurns> kChoices = {{
    {{"Je mag hier niet de straat infietsen. Ook niet van de andere kant.",
      "Je mag hier niet lopen.", "Je mag hier niet je fiets of bromfiets neerzetten.",
      "Pas op, hier is gevaar."}},
    {{"Je mag hier niet van deze kant de straat infietsen.", "Je moet hier lopen.",
      "Je mag hier niet de straat infietsen. Ook niet van de andere kant.",
      "Kijk hier is een doodlopende weg."}},
    {{"Kijk hier is het einde van het woonerf.", "Kijk hier is het einde van de stad of het dorp.",
      "Je mag hier niet spelen.", "Je mag hier niet de straat infietsen"}},
    {{"Kijk hier is een autoweg.", "Pas op, hier zijn tegemoetkomers.",
      "Kijk hier is een weg waar je van 2 kanten in mag rijden.",
      "Pas op voor opspattende steentjes."}},
    {{"Kijk hier is een zebrapad.", "Pas op, een zebrapad.", "Je mag hier niet lopen.",
      "Pas op, hier steken vaak mensen over."}},
    {{"Kijk hier is een parkeerplaats.", "Kijk hier is een camping.", "Je mag hier niet stoppen.",
      "Je moet hier parkeren."}},
    {{"Je mag hier niet lopen.", "Je moet hier lopen.", "Je mag hier niet de straat infietsen.",
      "Pas op, hier steken vaak mensen over."}},
    {{"Je mag hier niet harder dan 30 km per uur rijden.",
      "Je mag hier niet rechtsaf slaan met je fiets.", "Je moet hier linksaf slaan als je fietst.",
      "Je mag hier niet keren met je fiets."}},
    {{"Kijk hier is een E.H.B.O.-post.", "Pas op je nadert een gevaarlijke kruising.",
      "Kijk hier is een ziekenhuis.", "Pas op, hier steken vaak ziekenauto's over."}},
    {{"Kijk hier is een eenrichtingsstraat naar rechts.", "Kijk hier is een camping.",
      "Je moet hier parkeren.", "Je mag hier niet je fiets of bromfiets neerzetten."}},
    {{"Kijk hier is een camping.", "Kijk hier is een parkeerplaats.", "Je mag hier niet kamperen.",
      "Je mag hier niet zonder caravan rijden."}},
    {{"Kijk hier is een weg waar je van 2 kanten in mag rijden.", "Kijk hier is een autoweg.",
      "Pas op, hier zijn veel viaducten.", "Kijk hier is een tunnel of brug voor voetgangers."}},
    {{"Pas op, een gevaarlijk kruispunt.", "Pas op, hier is gevaar.", "Je moet hier stoppen.",
      "Je mag hier niet de straat infietsen."}},
    {{"Pas op, hier is gevaar", "Pas op, de weg wordt smaller.",
      "Je mag hier niet de straat infietsen.", "Je mag hier niet stoppen."}},
    {{"Pas op, hier zitten hobbels in de weg.", "Kijk hier beginnen bergen.",
      "Pas op, er wordt aan de weg gewerkt.", "Pas op, hier kunnen steentjes opspatten."}},
    {{"Pas op, hier is een overweg met spoorbomen.",
      "Pas op, hier is een overweg zonder spoorbomen.", "Je mag hier niet oversteken.",
      "Kijk hier is een zebrapad."}},
    {{"Pas op, voor tegemoetkomers.", "Je mag hier niet keren met je fiets.",
      "Je moet hier rechtdoor met je fiets.",
      "Je mag hier niet links- of rechtsaf slaan met je fiets."}},
    {{"Pas op, hier steken vaak mensen over.", "Pas op, een zebrapad.",
      "Kijk hier steken vaak mensen over op een zebra.", "Je moet hier lopen."}},
    {{"Pas op, hier kun je in het water vallen.", "Kijk hier is een autosloperij.",
      "Pas op, hier is een beweegbare brug.", "Kijk hier kun je zwemmen."}},
    {{"Pas op, hier kunnen steentjes opspatten.", "Pas op, hier is slipgevaar.",
      "Pas op, hier zitten hobbels in de weg", "Pas op, de weg wordt smaller."}},
    {{"Je moet hier linksafslaan als je fietst.", "Je moet hier rechtsafslaan als je fietst.",
      "Je mag hier niet linksafslaan als je fietst.", "Je mag hier rechtsafslaan als je fietst."}},
    {{"Je moet hier lopen.", "Kijk hier is een zebrapad.", "Je mag hier niet lopen.",
      "Pas op, hier steken vaak mensen over."}},
}};

// A question box read back as one text: its lines joined by one blank each, for a choice of
// two lines goes on under its first line's text, three blanks in.
std::string Collapsed(std::string text) {
  // The predicate holds only for two blanks, so double letters as in "straat" stay. std::unique
  // moves the kept characters to the front, and erase cuts off what remains behind them.
  text.erase(
      std::unique(text.begin(), text.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
      text.end());
  return text;
}

// Covers the wording of all 22 questions, where the test above checks the exact layout of six. The
// text is read back from the screen and its line breaks are levelled out, so kChoices can hold
// each meaning as one unbroken sentence.
TEST_F(Questions, EveryTurnOffersTheFourMeaningsOfItsSignTheRightOneWhereTheDrawPutIt) {
  Write("data/3.dat", "");
  const std::array<int, kTurns> answers = PredictedAnswers();
  ASSERT_EQ(PlayGame("WDSPEL5", 3,
                     "key space\nkey n\nkey space\n" +
                         AnswerScript(
                             answers, [](int) { return true; }, "question-")),
            0)
      << harness_output();
  for (int t = 1; t <= kTurns; ++t) {
    SCOPED_TRACE("turn " + std::to_string(t));
    // A copy of the row, so the swap below leaves the table in its order with the right meaning
    // first.
    std::array<const char*, 4> choices = kChoices[static_cast<std::size_t>(t - 1)];
    std::swap(choices[0],
              choices[static_cast<std::size_t>(answers[static_cast<std::size_t>(t - 1)] - 1)]);
    std::string offered;
    for (std::size_t e = 0; e < choices.size(); ++e) {
      // The choices are joined by one blank, the form Collapsed gives to the text read from the
      // screen: "1) ... 2) ..." and so on.
      offered += (e == 0 ? "" : " ") + std::to_string(e + 1) + ") " + choices[e];
    }
    // The font has no apostrophe: this program leaves its cell blank.
    std::replace(offered.begin(), offered.end(), '\'', ' ');
    const ScreenImage shot = Screen("question-" + std::to_string(t));
    // The heading serves as the anchor, so this test needs no box position of its own, which
    // differs with the widest line.
    const std::optional<Place> box = FindText(shot, "Welk bord zag je:");
    // Ends the test when the heading is not found, because box is dereferenced next.
    ASSERT_TRUE(box);
    // Reading starts 50 pixels below the heading, past the blank line, at choice 1. Eight lines
    // leave room for four choices of two lines, and 56 columns fit the longest one: 53 characters
    // after the three of "1) ".
    EXPECT_EQ(Collapsed(ReadLines(shot, box->x, box->y + 50, 8, 56)), offered);
  }
}

}  // namespace
}  // namespace parade::testing
