// What the programs put for reading aloud, played as a pupil plays them under parade-play
// --speech: each screen's utterances in full, and the screens and the clock the same with
// reading aloud on and off.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "shared/png/indexed_png.h"
#include "tests/game1/game1_run.h"
#include "tests/support/predicted_draws.h"
#include "tests/support/program_run.h"

namespace parade::testing {
namespace {

namespace fs = std::filesystem;
using Utterances = std::vector<std::string>;

// The main menu as it is drawn again, and as it comes after the start.
const Utterances kMenu = {
    "Van Wimpeldaal naar Wimpelparade",
    "\xC3\xA9\xC3\xA9n: Starten met verkeersprogramma, twee: Leerkrachtenmenu, nul: Stoppen",
    "Kies \xC3\xA9\xC3\xA9n, twee of nul",
};
// Anna chooses herself: the list of names, her number, yes, the welcome.
const char* const kAnnaComesIn = "key 1\nkey 1\nkey j\n";
// With a single name on file the choice runs from one to one. The escapes are the UTF-8 bytes of
// an accented e; the n behind them is no hex digit, so it ends the escape.
const Utterances kAnnaComesInSaid = {
    "Leerlingenmenu",
    "Ik haal de namen op",
    "Kies \xC3\xA9\xC3\xA9n tot en met \xC3\xA9\xC3\xA9n of nul om te stoppen",
    "anna, is dit juist, ja of nee",
    "Welkom op de Wimpelparade",
    "Verder met de spatiebalk",
};
// The space answers the opening wait and n turns the explanation down, so the game's own first
// screen comes next.
const char* const kGameStart = "key space\nkey n\n";
const Utterances kGameStartSaid = {"Verder met de spatiebalk",
                                   "Wil je uitleg over het spel? ja of nee"};

// Flattens the parts into a single list in the order given, so an expected run can be put together
// from shared pieces and compared with Said() as a whole, order and repeats included.
Utterances Joined(std::initializer_list<Utterances> parts) {
  Utterances all;
  for (const Utterances& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}
// Must stay below kMenu: these lists are initialised in the order they stand in the file, and
// kMenu has to be filled before it is copied here. The added first line is said at the start, not
// when the menu is drawn again.
const Utterances kMainMenu = Joined({{"Even geduld alstublieft"}, kMenu});

class SaidRun : public ProgramRun {
 protected:
  SaidRun() : ProgramRun(fs::path(PARADE_GOLDEN_DIR)) {}

  // Plays the script with reading aloud on, then again with it off: what was put is the same,
  // and so are the shots and the clock at the end.
  Utterances PlayBoth(const std::function<int()>& play, const std::vector<std::string>& shots) {
    // play runs twice, so it must give the same script both times. The checks are EXPECT because
    // ASSERT leaves with a bare return, which a function that returns a value cannot have.
    SetReadAloud(true);
    EXPECT_EQ(play(), 0) << harness_output();
    // The first run's utterances, state and shots are taken into memory now, as the second run is
    // read from the same paths.
    const Utterances on = Said();
    const std::string clock_on = Read("end/state.txt");
    std::vector<ScreenImage> screens_on;
    for (const std::string& shot : shots)
      screens_on.push_back(ReadIndexedPng(this->shots() / (shot + ".png")));
    SetReadAloud(false);
    EXPECT_EQ(play(), 0) << harness_output();
    // The same utterances are expected with reading aloud off: the setting must not change what
    // the programs put.
    EXPECT_EQ(Said(), on);
    EXPECT_EQ(Read("end/state.txt"), clock_on);
    for (std::size_t i = 0; i < shots.size(); ++i) {
      // this-> is needed because the parameter shots hides the member function of that name.
      EXPECT_TRUE(ReadIndexedPng(this->shots() / (shots[i] + ".png")) == screens_on[i]) << shots[i];
    }
    return on;
  }
};

// Key 2 asks for the teachers' menu, which first wants the code key, so the box's line ends the
// list.
TEST_F(SaidRun, TheMainMenuAndTheCodeKeyBox) {
  const Utterances said = PlayBoth([this] { return Play("shot @/menu\nkey 2\nshot @/code-key\n"); },
                                   {"menu", "code-key"});
  EXPECT_EQ(said, Joined({kMainMenu, {"Druk op de Code-toets"}}));
}

// The shot is taken in the teachers' menu, yet nothing is expected between the code key box and
// the main menu that key 0 brings back. That second menu is kMenu, not kMainMenu, as the line
// about waiting is not said again.
TEST_F(SaidRun, TheTeachersPartIsNotSaid) {
  ASSERT_EQ(Play("key 2\nkey W\nshot @/teacher-menu\nkey 0\n"), 0) << harness_output();
  EXPECT_EQ(Said(), Joined({kMainMenu, {"Druk op de Code-toets"}, kMenu}));
}

// The first space leaves the welcome, the second the announcement of the story, the third its
// title page; the fourth turns from the second page to the third. The closing line about the space
// bar stands in the list once for each of these screens.
TEST_F(SaidRun, TheStorysFirstPages) {
  Write("naam.dat", NameRecords({"ANNA"}));
  const Utterances said = PlayBoth(
      [this] {
        return Play(std::string(kAnnaComesIn) +
                    "key space\nkey space\nkey space\nshot @/second-page\nkey space\nshot "
                    "@/third-page\n");
      },
      {"second-page", "third-page"});
  EXPECT_EQ(said, Joined({kMainMenu,
                          kAnnaComesInSaid,
                          {"Je krijgt eerst het verhaal van de familie Tamvelde",
                           "Verder met de spatiebalk", "De familie Tamvelde",
                           "Het verhaal van de familie Tamvelde. Iedere keer als je klaar bent "
                           "met lezen, moet je op de Spatiebalk drukken",
                           "Verder met de spatiebalk",
                           "Dit is de familie Tamvelde. Ze hebben een grote tuin. Daar komen "
                           "vaak andere mensen in",
                           "Verder met de spatiebalk",
                           "Ze hebben iets bedacht om de mensen duidelijk te maken: wat ze niet "
                           "mogen, wat ze moeten, waar ze voor moeten oppassen, wat er te zien is",
                           "Verder met de spatiebalk"}}));
}

TEST_F(SaidRun, TheFairMenu) {
  Write("naam.dat", NameRecords({"ANNA"}));
  // With a result file there, the program asks whether the story should be shown again instead of
  // starting it; key n goes on to the fair menu.
  Write("data/1.dat", ResultBytes(3, 20, 95, 2, 0, 1, 5, 5, 0, 'j'));
  const Utterances said = PlayBoth(
      [this] { return Play(std::string(kAnnaComesIn) + "key space\nkey n\nshot @/fair-menu\n"); },
      {"fair-menu"});
  EXPECT_EQ(said,
            Joined({kMainMenu,
                    kAnnaComesInSaid,
                    {"Wil je het verhaal van de familie Tamvelde nog eens zien, ja of nee",
                     "Op de parade leer je alles over borden: kraam \xC3\xA9\xC3\xA9n: Pas "
                     "op-borden, kraam twee: Je mag hier niet-borden, kraam drie: Je moet "
                     "hier-borden, kraam vier: Kijk hier is-borden, kraam vijf: Overhoring, "
                     "kraam zes: Diashow, kraam zeven: Paalklimmen met twee borden, nul: Terug "
                     "naar het hoofdmenu",
                     "Kies \xC3\xA9\xC3\xA9n, twee, drie, vier, vijf, zes, zeven of nul"}}));
}

TEST_F(SaidRun, ATurnOfGameOneWithItsMeaningQuestion) {
  Draws draws(10 * 3600);
  const std::string board = draws.ShuffledBoard();
  const Question question = draws.NextQuestion('a');
  // find counts from 0 and the squares from 1, so first is also the index just behind the first a,
  // where the second search starts: with a at 4 and 9, first is 5, the search runs from 5 and
  // second is 10.
  const int first = static_cast<int>(board.find('a')) + 1;
  const int second = static_cast<int>(board.find('a', static_cast<std::size_t>(first))) + 1;
  // Two cursors, so the walk to the second square also sets out from square 1 and not from the
  // first one turned.
  int cursor1 = 1;
  int cursor2 = 1;
  // Built once outside the lambda, so both runs of PlayBoth get the same keys.
  const std::string turn = Walk(cursor1, first) + "key space\n" + Walk(cursor2, second) +
                           "key space\nkey space\nshot @/question\n";
  const Utterances said = PlayBoth(
      [&] { return PlayGame("WDSPEL1", 3, std::string(kGameStart) + turn); }, {"question"});
  const auto& m = question.meanings;
  EXPECT_EQ(said, Joined({kGameStartSaid,
                          {"Pas op, Aantal beurten: \xC3\xA9\xC3\xA9n",
                           "Bewegen met de pijltjes, Omdraaien met de spatiebalk",
                           "Verder met de spatiebalk of S om te stoppen",
                           "En wat betekent dit bord: Pas op. \xC3\xA9\xC3\xA9n: " + m[0] +
                               ", twee: " + m[1] + ", drie: " + m[2] + ", vier: " + m[3],
                           "Kies \xC3\xA9\xC3\xA9n, twee, drie, vier"}}));
}

// After kGameStart one more space puts the light out, and the slide's question follows.
TEST_F(SaidRun, ASlideQuestionOfGameSix) {
  const Utterances said = PlayBoth(
      [this] {
        return PlayGame("WDSPEL6", 3, std::string(kGameStart) + "key space\nshot @/slide\n");
      },
      {"slide"});
  EXPECT_EQ(said, Joined({kGameStartSaid,
                          {"Diashow", "Druk op de Spatiebalk om het licht uit te doen",
                           "Mag je in een woonerf fietsen?", "Kies Ja of Nee"}}));
}

// Key j asks for the explanation and the last space leaves its text. The demonstration then runs
// to its closing line without another key.
TEST_F(SaidRun, GameTwosExplanationTurnsAMeaningSquare) {
  ASSERT_EQ(PlayGame("WDSPEL2", 3, "key space\nkey j\nkey space\n"), 0) << harness_output();
  EXPECT_EQ(Said(),
            Joined({{"Verder met de spatiebalk", "Wil je uitleg over het spel? ja of nee",
                     "Je moet het bord vinden dat bij de betekenis hoort. Je gaat naar een vak toe "
                     "met de pijltjes-toetsen. Je draait het vak om met de spatie-balk. Kijk, ik "
                     "doe het een keer voor",
                     "Verder met de spatiebalk", "Ik loop naar een vak toe met de pijltjestoetsen",
                     "Ik draai het vak om met de spatiebalk", "lopen",
                     "Nu ga ik het bord dat hier bij hoort zoeken",
                     "Ik beweeg weer met de pijltjestoetsen",
                     "Ik draai het vak om met de spatiebalk", "Verder met de spatiebalk"}}));
}

TEST_F(SaidRun, GameFivesQuestionWithItsFourChoices) {
  // The meaning of sign 1 stands under the number drawn first; that choice moves to line 1.
  const std::array<std::string, 4> questions = {
      "Welk bord zag je: \xC3\xA9\xC3\xA9n: Je mag hier niet de straat infietsen. Ook niet van "
      "de andere kant. twee: Je mag hier niet lopen. drie: Je mag hier niet je fiets of "
      "bromfiets neerzetten. vier: Pas op, hier is gevaar",
      "Welk bord zag je: \xC3\xA9\xC3\xA9n: Je mag hier niet lopen. twee: Je mag hier niet de "
      "straat infietsen. Ook niet van de andere kant. drie: Je mag hier niet je fiets of "
      "bromfiets neerzetten. vier: Pas op, hier is gevaar",
      "Welk bord zag je: \xC3\xA9\xC3\xA9n: Je mag hier niet je fiets of bromfiets neerzetten. "
      "twee: Je mag hier niet lopen. drie: Je mag hier niet de straat infietsen. Ook niet van "
      "de andere kant. vier: Pas op, hier is gevaar",
      "Welk bord zag je: \xC3\xA9\xC3\xA9n: Pas op, hier is gevaar. twee: Je mag hier niet "
      "lopen. drie: Je mag hier niet je fiets of bromfiets neerzetten. vier: Je mag hier niet "
      "de straat infietsen. Ook niet van de andere kant",
  };
  PredictedDraws draws;
  const std::string& question = questions[static_cast<std::size_t>(draws.Draw(4) - 1)];
  const Utterances said = PlayBoth(
      [this] {
        return PlayGame("WDSPEL5", 3, std::string(kGameStart) + "key space\nshot @/question\n");
      },
      {"question"});
  EXPECT_EQ(said, Joined({kGameStartSaid,
                          {"Overhoring, Nog twee\xC3\xABntwintig beurten", "Goed: nul", "Fout: nul",
                           "Start met de Spatiebalk", question,
                           "Kies \xC3\xA9\xC3\xA9n, twee, drie of vier"}}));
}

}  // namespace
}  // namespace parade::testing
