// The frame every game shares, played in each of the seven: a result file that cannot be
// written ends the game on the error screen, which names the game's module and where it was.
#include <filesystem>
#include <string>

#include "tests/support/program_run.h"

namespace parade::testing {
namespace {

struct GameEnd {
  const char* program;
  const char* module;
  int end_location;        // the location code of the game's end
  std::string to_the_end;  // a short game as a pupil plays it, up to the farewell's space bar
};

std::string Repeated(const std::string& keys, int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += keys;
  return script;
}

class ErrorScreen : public ProgramRun, public ::testing::WithParamInterface<GameEnd> {
 protected:
  ErrorScreen() : ProgramRun(PARADE_GOLDEN_DIR) {}
};

TEST_P(ErrorScreen, NamesTheModuleAndTheEndWhenTheResultCannotBeWritten) {
  const GameEnd& game = GetParam();
  // A folder where the result file should be.
  std::filesystem::create_directories(root() / "data/7.dat");
  ASSERT_EQ(PlayGame(game.program, 7, game.to_the_end + "key space\n"), 0) << harness_output();
  const std::string line = std::string("In ") + game.module + " is fout 75 opgetreden in module " +
                           std::to_string(game.end_location) + "  sub 120";
  EXPECT_EQ(Text().substr(0, line.size()), line) << Text();
}

INSTANTIATE_TEST_SUITE_P(
    , ErrorScreen,
    ::testing::Values(
        // The first turn, then "S" and "j".
        GameEnd{"WDSPEL1", "PasOp", 7,
                "key space\nkey n\nkey space\nkey right\nkey space\nkey s\nkey j\n"},
        GameEnd{"WDSPEL2", "JeMag", 4, "key space\nkey n\nkey space\nkey space\nkey s\nkey j\n"},
        GameEnd{"WDSPEL3", "JeMoet", 6,
                "key space\nkey n\nkey space\nkey space\nkey 1\nkey space\nkey s\nkey j\n"},
        // The sign stopped at its first place.
        GameEnd{"WDSPEL4", "KIJKHIER", 4, "key space\nkey n\nkey space\nkey space\nkey s\nkey j\n"},
        // The test cannot be stopped: 22 answers.
        GameEnd{"WDSPEL5", "OverHoor", 6,
                "key space\nkey n\nkey space\n" + Repeated("key 1\nkey space\n", 22)},
        // The light, the eight slides answered right.
        GameEnd{"WDSPEL6", "Diashow", 3,
                "key space\nkey n\nkey space\n" + Repeated("key j\n", 2) + "key n\n" +
                    Repeated("key j\n", 2) + Repeated("key n\n", 3)},
        GameEnd{"WDSPEL7", "PAALklim", 5,
                "key space\nkey n\nkey space\nkey space\nkey s\nkey j\n"}),
    [](const auto& test) { return std::string(test.param.program); });

}  // namespace
}  // namespace parade::testing
