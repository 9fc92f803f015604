// Sessions of WDSPEL0 on one root, as on the computers of one classroom sharing a folder, run
// for real under parade-play: names added at once on two are all kept, and results played on
// several while the register changes on another are every pupil's own, none missing.
#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "main/register_edits.h"
#include "shared/host/native/native_launcher.h"
#include "shared/png/indexed_png.h"
#include "tests/main/main_run.h"
#include "tests/support/class_files.h"
#include "tests/support/lock_waiters.h"

namespace parade::testing {
namespace {

namespace fs = std::filesystem;

// From the welcome: no story again, stall 1, and game 1 stopped in its first turn; back at
// the welcome.
const std::string kOneGame = R"(
key space
key n
key 1
key space
key n
key space
key right
key space
key S
key j
key space
)";

// The pupil menu, pupil `number` confirmed, then the games.
std::string PupilScript(int number, int games) {
  std::string script = "key 1\nkey " + std::to_string(number) + "\nkey j\n";
  for (int g = 0; g < games; ++g) script += kOneGame;
  return script;
}

// The teacher menu's "add names" with each name in turn, then back to the main menu.
std::string AddingScript(std::initializer_list<const char*> names) {
  std::string script = "key 2\nkey W\nkey 2\n";
  bool first = true;
  for (const char* name : names) {
    if (!first) script += "key j\n";
    script += std::string("text ") + name + "\nkey enter\nkey j\n";
    first = false;
  }
  return script + "key n\nkey 0\n";
}

// The day of the month of each result record of a file.
std::vector<int> DaysPlayed(const std::string& results) {
  std::vector<int> days;
  for (std::size_t at = 0; at + 10 <= results.size(); at += 10) days.push_back(results[at + 1]);
  return days;
}

class Sessions : public MainRun {
 protected:
  // Another session on the root, in this process on a platform of its own, takes the lock,
  // waits until a game waits for it to keep a result, deletes the name and lets go. False
  // when no game came to wait.
  bool DeleteWhileAGameWaits(const char* name) {
    const auto console = Console::CreateInProcess({});
    Platform other(*console, NativeHost(root(), PARADE_PROGRAM_DIRECTORY, Settings{}), "other");
    EXPECT_TRUE(other.locks().LockRegister(LockKind::kExclusive, RootLocks::kUntilFree));
    const bool waited = AwaitLockWaiter(root() / "parade.lck");
    EXPECT_TRUE(DeleteName(other, name));
    other.locks().UnlockRegister();
    return waited;
  }

  // Waits until `count` sessions have handed a pupil over to a game.
  bool AwaitHandOffs(int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      int handed_over = 0;
      if (fs::is_directory(root() / "werkplek")) {
        for (const auto& place : fs::directory_iterator(root() / "werkplek")) {
          // The main program writes it anew before each game: it may be gone for a moment.
          std::error_code gone;
          if (fs::file_size(place.path() / "WDllnr.dat", gone) == 2 && !gone) ++handed_over;
        }
      }
      if (handed_over >= count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
};

TEST_F(Sessions, NamesAddedOnTwoComputersAtOnceAreAllKept) {
  Write("naam.dat", NameRecords({"ANNA", "BERT"}));
  Write("data/1.dat", std::string(10, 'a'));
  Write("data/2.dat", std::string(20, 'b'));
  const int first = StartSession("first", AddingScript({"cor", "dirk", "eef"}));
  const int second = StartSession("second", AddingScript({"fleur", "gijs", "hans"}));
  EXPECT_EQ(AwaitSession(first), 0) << session_output("first");
  EXPECT_EQ(AwaitSession(second), 0) << session_output("second");

  const ClassFiles now = ReadClassFiles(root());
  ASSERT_EQ(now.names.size(), 8u);
  EXPECT_EQ(now.names[0], "ANNA");
  EXPECT_EQ(now.names[1], "BERT");
  std::vector<std::string> added(now.names.begin() + 2, now.names.end());
  std::sort(added.begin(), added.end());
  EXPECT_EQ(added, (std::vector<std::string>{"COR", "DIRK", "EEF", "FLEUR", "GIJS", "HANS"}));
  // Each computer's names in the order typed there.
  const auto before = [&](const char* a, const char* b) {
    return std::find(now.names.begin(), now.names.end(), a) <
           std::find(now.names.begin(), now.names.end(), b);
  };
  EXPECT_TRUE(before("COR", "DIRK") && before("DIRK", "EEF"));
  EXPECT_TRUE(before("FLEUR", "GIJS") && before("GIJS", "HANS"));
  std::map<std::string, std::string> data{{"1.dat", std::string(10, 'a')},
                                          {"2.dat", std::string(20, 'b')}};
  for (int k = 3; k <= 8; ++k) data[std::to_string(k) + ".dat"] = "";
  EXPECT_EQ(now.data, data);
}

// A record of a game played before the day of the test, so that the story is offered, not told.
const std::string kEarlierGame = ResultBytes(3, 20, 95, 2, 0, 1, 5, 5, 0, 'j');

// The pupil's result file holds the earlier game and then `games` played on that day.
void ExpectPlayedOn(const ClassFiles& now, int number, int day, int games) {
  const std::string file = std::to_string(number) + ".dat";
  ASSERT_TRUE(now.data.count(file)) << file;
  const std::string& results = now.data.at(file);
  EXPECT_EQ(results.substr(0, 10), kEarlierGame) << file;
  EXPECT_EQ(DaysPlayed(results.substr(10)), std::vector<int>(static_cast<std::size_t>(games), day))
      << file;
}

TEST_F(Sessions, PupilsPlayingOnTwoComputersWhileAnotherRenumbersKeepTheirOwnResults) {
  Write("naam.dat", NameRecords({"ANNA", "BERT", "COR"}));
  Write("data/1.dat", "");
  Write("data/2.dat", kEarlierGame);
  Write("data/3.dat", kEarlierGame);
  const int bert = StartSession("bert", PupilScript(2, 4), "1995-03-01 10:00:00");
  const int cor = StartSession("cor", PupilScript(3, 4), "1995-03-02 10:00:00");
  // A third computer deletes ANNA while a game on one of them waits to keep its result.
  ASSERT_TRUE(AwaitHandOffs(2));
  const bool a_game_waited = DeleteWhileAGameWaits("ANNA");
  EXPECT_EQ(AwaitSession(bert), 0) << session_output("bert");
  EXPECT_EQ(AwaitSession(cor), 0) << session_output("cor");
  EXPECT_TRUE(a_game_waited);

  const ClassFiles now = ReadClassFiles(root());
  EXPECT_EQ(now.names, (std::vector<std::string>{"BERT", "COR"}));
  EXPECT_EQ(now.data.size(), 2u);
  ExpectPlayedOn(now, 1, 1, 4);
  ExpectPlayedOn(now, 2, 2, 4);
}

TEST_F(Sessions, APupilDeletedDuringTheGameKeepsNoResultAndIsToldSo) {
  Write("naam.dat", NameRecords({"ANNA", "BERT", "COR"}));
  Write("data/1.dat", std::string(10, 'a'));
  Write("data/2.dat", kEarlierGame);
  Write("data/3.dat", std::string(30, 'c'));
  const int bert = StartSession("bert", PupilScript(2, 1) + R"(
key space
shot @/pupil-gone
key space
shot @/main-menu
key 0
key space
)");
  ASSERT_TRUE(AwaitHandOffs(1));
  const bool the_game_waited = DeleteWhileAGameWaits("BERT");
  EXPECT_EQ(AwaitSession(bert), 0) << session_output("bert");
  ASSERT_TRUE(the_game_waited);

  EXPECT_NE(session_output("bert").find("PasOp: BERT staat niet meer in de namenlijst (verwijderd "
                                        "op een andere computer), de uitslag is niet bewaard."),
            std::string::npos)
      << session_output("bert");
  ExpectGolden("pupil-gone");
  // And then the main menu, as at every start.
  EXPECT_TRUE(ReadIndexedPng(shots() / "main-menu.png") ==
              ReadIndexedPng(fs::path(PARADE_GOLDEN_DIR) / "MainMenu-main-menu.png"));
  EXPECT_EQ(ReadClassFiles(root()),
            (ClassFiles{{"ANNA", "COR"},
                        {{"1.dat", std::string(10, 'a')}, {"2.dat", std::string(30, 'c')}}}));
}

TEST_F(Sessions, FourComputersPlayAndChangeTheRegisterAndEveryResultIsItsPupils) {
  Write("naam.dat", NameRecords({"AAP", "ANNA", "BERT", "COR"}));
  Write("data/1.dat", "");
  for (int k = 2; k <= 4; ++k) Write("data/" + std::to_string(k) + ".dat", kEarlierGame);
  constexpr int kGames = 16;
  const int anna = StartSession("anna", PupilScript(2, kGames), "1995-03-01 10:00:00");
  const int bert = StartSession("bert", PupilScript(3, kGames), "1995-03-02 10:00:00");
  const int cor = StartSession("cor", PupilScript(4, kGames), "1995-03-03 10:00:00");
  // Once every pupil is at the fair, the teacher deletes AAP and adds two names.
  ASSERT_TRUE(AwaitHandOffs(3));
  const int teacher = StartSession("teacher",
                                   R"(
key 2
key W
key 3
key 1
key 1
key j
key n
)" + AddingScript({"dirk", "eef"}).substr(std::string("key 2\nkey W\n").size()) +
                                       "key 0\nkey space\n",
                                   "1995-03-04 10:00:00");
  for (const auto& [name, session] :
       {std::pair{"anna", anna}, {"bert", bert}, {"cor", cor}, {"teacher", teacher}}) {
    EXPECT_EQ(AwaitSession(session), 0) << session_output(name);
  }

  const ClassFiles now = ReadClassFiles(root());
  EXPECT_EQ(now.names, (std::vector<std::string>{"ANNA", "BERT", "COR", "DIRK", "EEF"}));
  EXPECT_EQ(now.data.size(), 5u);
  ExpectPlayedOn(now, 1, 1, kGames);
  ExpectPlayedOn(now, 2, 2, kGames);
  ExpectPlayedOn(now, 3, 3, kGames);
  EXPECT_EQ(now.data.at("4.dat"), "");
  EXPECT_EQ(now.data.at("5.dat"), "");
}

}  // namespace
}  // namespace parade::testing
