// A start that cannot finish a change of the register: the error screen says which file is in
// the way and what to do, and where the register can still be read the teacher may look at
// the overview, while nothing changes until the change can be finished. And the error screen
// keeps its trace in sight whatever the user number file holds.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/main/main_run.h"

namespace parade::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

const std::string kAddDirk = R"(
key 2
key W
key 2
text dirk
key enter
key j
key n
key 0
key 0
key space
)";

using BlockedStart = MainRun;

TEST_F(BlockedStart, AFullDiskNamesTheFileOffersTheOverviewAndTheChangeEndsOnceThereIsRoom) {
  Write("VOLID", "WP-123456\n");
  const std::string names = NameRecords({"ANNA", "BERT", "COR"});
  const std::string anna = ResultBytes(3, 27, 95, 4, 30, 2, 9, 8, 0, 'j');
  // The disk fills up just after the record of adding DIRK is on it.
  for (long n = 1;; ++n) {
    for (const char* left : {"naamwijz.dat", "naamwijz.tmp", "data/4.dat"}) {
      fs::remove(root() / left);
    }
    Write("naam.dat", names);
    Write("data/1.dat", anna);
    Write("data/2.dat", "");
    Write("data/3.dat", "");
    setenv("PARADE_FILE_FAULT", (std::to_string(n) + ":full").c_str(), 1);
    Play(kAddDirk);
    unsetenv("PARADE_FILE_FAULT");
    if (Exists("naamwijz.dat") && !Exists("data/4.dat")) break;
    ASSERT_LT(n, 400) << "the disk never filled up there";
  }

  // Still full at the next start, from its fourth file operation on: the first two make the
  // session's place and the third the hand-off file there, which is made to be removed.
  setenv("PARADE_FILE_FAULT", "4:full", 1);
  ASSERT_EQ(Play(R"(
shot @/error-screen
key space
shot @/read-only-menu
key 1
key W
key 1
key j
shot @/overview
key s
key 0
key 0
key space
)"),
            0)
      << harness_output();
  unsetenv("PARADE_FILE_FAULT");
  ExpectGolden("error-screen");
  ExpectGolden("read-only-menu");
  ExpectGolden("overview");
  EXPECT_NE(harness_output().find("data/4.dat: maak ruimte op de schijf"), std::string::npos)
      << harness_output();
  EXPECT_EQ(Read("naam.dat"), names);
  EXPECT_FALSE(Exists("data/4.dat"));
  EXPECT_TRUE(Exists("naamwijz.dat"));

  // With room again the start finishes the change.
  ASSERT_EQ(Play("# the start, up to the main menu\n"), 0);
  EXPECT_EQ(Read("naam.dat"), names + NameRecords({"DIRK"}));
  EXPECT_EQ(Read("data/4.dat"), "");
  EXPECT_FALSE(Exists("naamwijz.dat"));
}

TEST_F(BlockedStart, ARegisterHalfRenumberedIsNotShownButNamedOnTheErrorScreen) {
  // Stopped after ANNA's results went and BERT's moved to 1.dat; then a file that is not
  // COR's stands where COR's results are to go.
  for (long n = 1;; ++n) {
    for (const char* left : {"naamwijz.dat", "naamwijz.tmp"}) fs::remove(root() / left);
    Write("naam.dat", NameRecords({"ANNA", "BERT", "COR"}));
    Write("data/1.dat", std::string(10, 'a'));
    Write("data/2.dat", std::string(20, 'b'));
    Write("data/3.dat", std::string(30, 'c'));
    setenv("PARADE_FILE_FAULT", (std::to_string(n) + ":end").c_str(), 1);
    Play("key 2\nkey W\nkey 3\nkey 1\nkey 1\nkey j\nkey n\n");
    unsetenv("PARADE_FILE_FAULT");
    if (Exists("naamwijz.dat") && !Exists("data/2.dat")) break;
    ASSERT_LT(n, 400) << "the deletion never stopped there";
  }
  Write("data/2.dat", "iets anders");
  ASSERT_EQ(Play("key space\n"), 0);
  const std::vector<std::string> lines = Lines(Text());
  ASSERT_GE(lines.size(), 2u) << Text();
  EXPECT_EQ(lines[0], "In WDmonitor is fout 58 opgetreden in module 0 SUB 122");
  EXPECT_EQ(lines[1].substr(0, 12), "data/2.dat: ") << Text();
  EXPECT_NE(harness_output().find("/data/2.dat: "), std::string::npos) << harness_output();
  // The error screen ended the program: nothing changed.
  EXPECT_EQ(Read("data/2.dat"), "iets anders");
  EXPECT_EQ(Read("data/3.dat"), std::string(30, 'c'));
}

TEST_F(BlockedStart, ALongUserNumberFileLeavesTheTraceAndTheSupplierLineOnTheScreen) {
  Write("naam.dat", NameRecords({"ANNA"}));
  fs::remove_all(root() / "data");
  std::string volid;
  for (int line = 1; line <= 40; ++line) volid += "regel " + std::to_string(line) + "\n";
  Write("VOLID", volid);
  ASSERT_EQ(Play("key 1\nkey 1\nkey j\nkey space\n"), 0);
  const std::vector<std::string> lines = Lines(Text());
  // 25 rows: the trace, "Uw User-nummer is :", the user number, an empty line, the supplier
  // line and the row the cursor ends on; 20 rows are left for the user number.
  ASSERT_EQ(lines.size(), 25u) << Text();
  EXPECT_EQ(lines[0], "In SPELmenu is fout 76 opgetreden in module 53 SUB 0");
  EXPECT_EQ(lines[1], "Uw User-nummer is :");
  for (int k = 1; k <= 20; ++k)
    EXPECT_EQ(lines[static_cast<std::size_t>(k + 1)], "regel " + std::to_string(k));
  EXPECT_EQ(lines[22], "");
  EXPECT_EQ(lines[23].substr(0, 7), "Noteer ");
}

}  // namespace
}  // namespace parade::testing
