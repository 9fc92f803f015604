// The whole road of one pupil through WDSPEL0 alone: the teacher registers her, her first
// visit tells the story, she plays the seven stalls from the fair menu (stall 5 refused until
// games 1 to 4 are played), and the teacher finds the seven records in the overview and its
// printout. Stalls whose play depends on the random draws are played by a pupil who reads the
// clock at the game's start and predicts them; the run is replayed up to each such start.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game4/pupil.h"
#include "tests/support/predicted_draws.h"
#include "tests/support/program_run.h"

namespace parade::testing {
namespace {

const std::string kRegisterAnna = R"(
key 2
key W
key 2
text anna
key enter
key j
key n
key 0
)";

// The first visit: the pupil list, her number, the welcome, then the story's 17 pages.
std::string FirstVisit() {
  std::string script = "key 1\nkey 1\nkey j\nkey space\nkey space\n";
  for (int page = 1; page <= 17; ++page) script += "key space\n";
  return script + "shot @/fair-menu\n";
}

// Back from a game: the welcome, no story this time, the fair menu.
const std::string kBackToTheFair = "key space\nkey n\n";

// A reading of the harness's clock step, "YYYY-MM-DD HH:MM:SS.UUUUUU": seconds since midnight.
double SecondsOfDay(const std::string& clock_line) {
  int hours = 0, minutes = 0;
  double seconds = 0;
  std::sscanf(clock_line.c_str() + 11, "%d:%d:%lf", &hours, &minutes, &seconds);
  return hours * 3600.0 + minutes * 60.0 + seconds;
}

// Minutes and seconds between two clock readings, as the record holds them: whole seconds
// of the time texts, the hours dropped.
std::pair<int, int> PlayTime(double start, double end) {
  const int seconds = static_cast<int>(std::floor(end)) - static_cast<int>(std::floor(start));
  return {seconds / 60, seconds % 60};
}

// The arrow keys that move a cursor of the pole game along the rows.
std::string Walk(int from, int to) {
  std::string keys;
  for (; from < to; ++from) keys += "key right\n";
  for (; from > to; --from) keys += "key left\n";
  return keys;
}

class WholeRoad : public ProgramRun {
 protected:
  WholeRoad() : ProgramRun(PARADE_GOLDEN_DIR) {}

  // The stall chosen at the fair menu, and the clock read at the game's first wait point:
  // nothing moves the clock between the game's start, where it starts its generator and its
  // play time, and that point.
  std::string ChooseStall(int stall) const {
    return "key " + std::to_string(stall) + "\n" + ClockStep("start", stall);
  }
  // The farewell's space bar, with the clock read just before it: the end of the game.
  std::string Farewell(int stall) const { return ClockStep("end", stall) + "key space\n"; }

  // Plays the script so far, which ends in a game's ChooseStall, and gives the game's start.
  double GameStart(const std::string& script_so_far, int stall) {
    EXPECT_EQ(PlayFromTheStart(script_so_far), 0) << harness_output();
    return Clock("start", stall);
  }
  // Every run starts from a register without pupils, results or printouts.
  int PlayFromTheStart(const std::string& script) {
    for (const char* file : {"naam.dat", "WDllnr.dat", "printout.txt"}) {
      std::filesystem::remove(root() / file);
    }
    for (const auto& entry : std::filesystem::directory_iterator(root() / "data")) {
      std::filesystem::remove(entry.path());
    }
    return Play(script);
  }
  double Clock(const std::string& what, int stall) const {
    return SecondsOfDay(Read(what + "-" + std::to_string(stall) + ".txt"));
  }

 private:
  std::string ClockStep(const std::string& what, int stall) const {
    return "clock " + (root() / (what + "-" + std::to_string(stall) + ".txt")).string() + "\n";
  }
};

TEST_F(WholeRoad, FromTheRegisterThroughTheSevenStallsToTheOverviewAndThePrintout) {
  std::string script = kRegisterAnna + FirstVisit();
  script += "key 5\nshot @/stall-5-refused\nkey space\n";

  // Stall 1: two cards, then stop.
  script += ChooseStall(1) + "key space\nkey n\nkey space\nkey right\nkey space\nkey S\nkey j\n" +
            Farewell(1) + kBackToTheFair;
  // Stall 2: a meaning square and a sign square, then stop; this game waits before its
  // farewell picture.
  script += ChooseStall(2) + "key space\nkey n\nkey space\nkey space\nkey s\nkey j\n" +
            Farewell(2) + kBackToTheFair;
  // Stall 3: the first round asks the first sign of the reels' order, which the first spin
  // shows on reel 1; fix it, then stop.
  script += ChooseStall(3) +
            "key space\nkey n\nkey space\nkey space\nkey 1\nkey space\nkey s\nkey j\n" +
            Farewell(3) + kBackToTheFair;

  // Stall 4: the right sign stopped at the left place, then stop.
  script += ChooseStall(4);
  Pupil pupil(root(), GameStart(script, 4), false);
  pupil.PlayTurn(Aim::kRightAtLeft);
  pupil.Stop();
  script += pupil.script() + Farewell(4) + kBackToTheFair;

  // Stall 5 is open now: every question answered right.
  script += ChooseStall(5);
  PredictedDraws answers(GameStart(script, 5));
  script += "key space\nkey n\nkey space\n";
  for (int turn = 1; turn <= 22; ++turn) {
    script += "key " + std::to_string(answers.Draw(4)) + "\nkey space\n";
  }
  script += Farewell(5) + kBackToTheFair;

  // Stall 6: the eight slides answered right.
  script += ChooseStall(6) +
            "key space\nkey n\nkey space\nkey j\nkey j\nkey n\nkey j\nkey j\nkey n\nkey n\n"
            "key n\n" +
            Farewell(6) + kBackToTheFair;

  // Stall 7: "Je mag hier niet lopen" over "Je mag hier niet de straat in fietsen", which may
  // stand together; then stop.
  script += ChooseStall(7);
  PredictedDraws cursors(GameStart(script, 7));
  const int upper_start = cursors.Draw(12);
  const int lower_start = cursors.Draw(12);
  script += "key space\nkey n\n" + Walk(upper_start, 3) + "key space\n" + Walk(lower_start, 1) +
            "key space\nkey s\nkey j\n" + Farewell(7) + kBackToTheFair + "key 0\n";

  // The teacher's overview of pupil 1, printed.
  script += "key 2\nkey W\nkey 1\nkey 1\nkey j\nshot @/overview\nkey p\nkey j\nkey 0\n";
  ASSERT_EQ(PlayFromTheStart(script), 0) << harness_output();
  ExpectGolden("fair-menu");
  ExpectGolden("stall-5-refused");
  ExpectGolden("overview");
  EXPECT_EQ(Read("naam.dat"), NameRecords({"ANNA"}));

  struct Outcome {
    int attempts, right, wrong;
    char finished;
  };
  const Outcome outcomes[] = {{1, 0, 0, 'n'},   {1, 8, 0, 'n'}, {1, 1, 0, 'n'}, {1, 1, 0, 'n'},
                              {22, 22, 0, 'j'}, {8, 8, 0, 'j'}, {1, 1, 0, 'n'}};
  std::string expected;
  std::string listed;
  for (int game = 1; game <= 7; ++game) {
    const Outcome& o = outcomes[game - 1];
    const auto [minutes, seconds] = PlayTime(Clock("start", game), Clock("end", game));
    expected +=
        ResultBytes(3, 27, 95, minutes, seconds, game, o.attempts, o.right, o.wrong, o.finished);
    char line[80];
    std::snprintf(line, sizeof line,
                  "      3-27-95   %d     %c  %2d:%02d     %2d      %2d    %2d\n", game, o.finished,
                  minutes, seconds, o.attempts, o.right, o.wrong);
    listed += line;
  }
  EXPECT_EQ(Read("data/1.dat"), expected);
  const std::string printout = Read("printout.txt");
  EXPECT_NE(printout.find("     Overzicht van: ANNA\n"), std::string::npos) << printout;
  EXPECT_NE(printout.find("     Datum     Spel (af)  Tijd    Poging  Goed  Fout\n" + listed),
            std::string::npos)
      << printout;
}

}  // namespace
}  // namespace parade::testing
