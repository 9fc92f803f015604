// WDSPEL0 from start to stop under the harness: the register, the pupil's road, the overview
// and the error screen, with files checked byte for byte and screens against golden images.
#include <cstdlib>
#include <regex>
#include <string>

#include "tests/main/main_run.h"

namespace parade::testing {
namespace {

// One name record in naam.dat is 30 bytes, and a blank one is all spaces.
const std::string kBlankName(30, ' ');

// Gives the bytes of that many empty places, to compare with the end of naam.dat after a deletion.
std::string Blanks(int records) {
  std::string bytes;
  for (int i = 0; i < records; ++i) bytes += kBlankName;
  return bytes;
}

using MainMenu = MainRun;

TEST_F(MainMenu, WrongCodeKeyShowsTheMenuAgainAndStopEndsInTextMode) {
  Write("werkplek/1/WDllnr.dat", "3 ");  // left behind by a crashed run in the first place
  // Each shot line saves the screen under a name that the golden and same-screen checks below use.
  // The lower-case w is the wrong key; the teacher's code in the other tests is a capital W.
  ASSERT_EQ(Play(R"(
shot @/main-menu
key 2
shot @/code-key
key w
shot @/after-wrong-key
key 0
shot @/farewell
key space
)"),
            0);
  ExpectGolden("main-menu");
  ExpectGolden("code-key");
  ExpectSameScreen("main-menu", "after-wrong-key");
  ExpectGolden("farewell");
  // The start or the stop has to clear away the hand-off file, although no pupil was chosen in
  // this run.
  EXPECT_FALSE(Exists("werkplek/1/WDllnr.dat"));
  EXPECT_NE(Read("end/state.txt").find("mode=text"), std::string::npos);
  // A text screen of 25 empty rows, so the farewell picture leaves nothing behind.
  EXPECT_EQ(Text(), std::string(25, '\n'));
}

using Register = MainRun;

TEST_F(Register, TeacherAddsThreePupilsAndADuplicateIsRefused) {
  // After a name is entered, the first j confirms it and the second asks for another; n ends the
  // adding. The names are typed in lower case and stored in capitals, which is why "Bert" later
  // meets the existing BERT.
  ASSERT_EQ(Play(R"(
key 2
key W
shot @/teacher-menu
key 2
text anna
shot @/name-entry
key enter
shot @/confirm
key j
key j
text bert
key enter
key j
key j
# a leading space, Backspace on the empty name and Enter on it do nothing
key space
key backspace
key enter
text cor
key enter
key j
shot @/three-names
key n
key 2
text Bert
key enter
key j
shot @/duplicate
key x
shot @/teacher-menu-again
)"),
            0);
  ExpectGolden("teacher-menu");
  ExpectGolden("name-entry");
  ExpectGolden("confirm");
  ExpectGolden("three-names");
  ExpectGolden("duplicate");
  ExpectSameScreen("teacher-menu", "teacher-menu-again");
  EXPECT_EQ(Read("naam.dat"), NameRecords({"ANNA", "BERT", "COR"}));
  // Adding a pupil also makes an empty result file, numbered by the pupil's place in the register.
  for (const char* file : {"data/1.dat", "data/2.dat", "data/3.dat"}) {
    EXPECT_TRUE(Exists(file)) << file;
    EXPECT_EQ(Read(file), "") << file;
  }
  // The refused duplicate must not leave a result file either.
  EXPECT_FALSE(Exists("data/4.dat"));
}

TEST_F(Register, DeletingPupilTwoOfThreeRenumbersThenDeletingAllEmptiesTheRegister) {
  Write("naam.dat", NameRecords({"ANNA", "BERT", "COR"}));
  // Different lengths and letters show whose results a file holds after the renumbering.
  Write("data/1.dat", std::string(10, 'a'));
  Write("data/2.dat", std::string(20, 'b'));
  Write("data/3.dat", std::string(30, 'c'));
  ASSERT_EQ(Play(R"(
key 2
key W
key 3
shot @/delete-menu
key 1
key 2
shot @/which-pupil
key j
shot @/after-delete
key n
)"),
            0);
  ExpectGolden("delete-menu");
  ExpectGolden("which-pupil");
  ExpectGolden("after-delete");
  // The names close up and the rest of the file is blank: 2 names and 32 empty places make 34
  // records, the same 34 that are left blank when everything is deleted.
  EXPECT_EQ(Read("naam.dat"), NameRecords({"ANNA", "COR"}) + Blanks(32));
  EXPECT_EQ(Read("data/1.dat"), std::string(10, 'a'));
  // COR has become pupil 2, so the results of 3.dat must have moved along; otherwise COR would be
  // shown the results of the pupil who was deleted.
  EXPECT_EQ(Read("data/2.dat"), std::string(30, 'c'));
  EXPECT_FALSE(Exists("data/3.dat"));

  // "n" to the question goes back to the delete menu, "j" deletes everything.
  ASSERT_EQ(Play(R"(
key 2
key W
key 3
key 2
shot @/sure
key n
shot @/delete-menu-again
key 2
key j
shot @/teacher-menu
)"),
            0);
  ExpectGolden("sure");
  ExpectSameScreen("delete-menu", "delete-menu-again");
  EXPECT_EQ(Read("naam.dat"), Blanks(34));
  EXPECT_TRUE(std::filesystem::is_empty(root() / "data"));
}

// The window closed (the program ended) in the middle of deleting pupil 1, after BERT's
// results had moved to 1.dat: the next start finishes the deletion.
TEST_F(Register, AWindowClosedMidDeleteLosesNothingAndTheNextStartFinishesIt) {
  Write("naam.dat", NameRecords({"ANNA", "BERT", "COR"}));
  Write("data/1.dat", std::string(10, 'a'));
  Write("data/2.dat", std::string(20, 'b'));
  Write("data/3.dat", std::string(30, 'c'));
  // File operation 89 of this run is the rename of 3.dat to 2.dat (each step first reads what
  // its files hold, and the record is told of each step done).
  setenv("PARADE_FILE_FAULT", "89:end", 1);
  // After the delete menu, the first 1 chooses to delete one pupil and the second names pupil 1.
  const int stopped = Play(R"(
key 2
key W
key 3
key 1
key 1
key j
key n
)");
  // Removed before the next start, which would otherwise inherit the fault and could be stopped by
  // it too.
  unsetenv("PARADE_FILE_FAULT");
  EXPECT_EQ(stopped, 1);  // the program ended with the script unfinished
  // This record of the change is what the next start works from, so it must outlive the stopped
  // run.
  ASSERT_TRUE(Exists("naamwijz.dat"));
  EXPECT_EQ(Read("data/1.dat"), std::string(20, 'b'));
  // The gap shows that the stop came between the two moves: BERT's results have left 2.dat and
  // COR's are still in 3.dat.
  EXPECT_FALSE(Exists("data/2.dat"));

  // The script holds only a comment and presses no key, so whatever changes now is done by the
  // start itself.
  ASSERT_EQ(Play("# the start, up to the main menu\n"), 0);
  EXPECT_EQ(Read("naam.dat"), NameRecords({"BERT", "COR"}) + Blanks(32));
  EXPECT_EQ(Read("data/1.dat"), std::string(20, 'b'));
  EXPECT_EQ(Read("data/2.dat"), std::string(30, 'c'));
  EXPECT_FALSE(Exists("data/3.dat"));
  EXPECT_FALSE(Exists("naamwijz.dat"));
}

using PupilRoad = MainRun;

TEST_F(PupilRoad, FirstVisitGetsTheStoryThenTheFairAndTheLaunchHandsOverThePupil) {
  Write("naam.dat", NameRecords({"ANNA", "BERT", "COR", "DIRK", "EVA", "FLEUR", "GERT"}));
  // Empty result files mean no game played yet, so the story is told without the question whether
  // to hear it.
  for (int k = 1; k <= 7; ++k) Write("data/" + std::to_string(k) + ".dat", "");
  std::string script = R"(
key 1
shot @/pupil-list
key 7
shot @/is-this-right
key j
shot @/welcome
key space
shot @/story-told-first
key space
)";
  // The story waits for the space bar 17 times; a "j" in between is ignored.
  for (int page = 1; page <= 17; ++page) {
    script += "shot @/story-" + std::to_string(page) + "\n";
    // On the first page a j is sent before the space; if it turned the page, the later shots would
    // be one page ahead.
    if (page == 1) script += "key j\n";
    script += "key space\n";
  }
  // Stall 5 is refused because this pupil has no records of games 1 to 4. Stall 1 is then opened
  // and its game stopped with S and j.
  script += R"(
shot @/fair-menu
key 5
shot @/stall-5-refused
key space
shot @/fair-menu-after-refusal
key 1
key space
key n
key space
key right
key space
key S
key j
key space
shot @/back-at-the-welcome
)";
  ASSERT_EQ(Play(script), 0);
  for (const char* name : {"pupil-list", "is-this-right", "welcome", "story-told-first",
                           "fair-menu", "stall-5-refused", "fair-menu-after-refusal"}) {
    ExpectGolden(name);
  }
  for (int page = 1; page <= 17; ++page) ExpectGolden("story-" + std::to_string(page));
  // Game 1, stopped in its first turn, wrote its record for pupil 7; the welcome follows.
  ExpectSameScreen("welcome", "back-at-the-welcome");
  // The pupil's number followed by a space is how the launch tells the game who is playing.
  EXPECT_EQ(Read("werkplek/1/WDllnr.dat"), "7 ");
  // The arguments are month, day, year, minutes, seconds, game, tries, right, wrong and whether
  // the game was finished. Here that is game 1 at its first try, with nothing answered and 'n' for
  // not finished.
  EXPECT_EQ(Read("data/7.dat"), ResultBytes(3, 27, 95, 0, 0, 1, 1, 0, 0, 'n'));
}

TEST_F(PupilRoad, StallFiveOpensOnlyOnceGamesOneToFourHaveRecords) {
  Write("naam.dat", NameRecords({"ANNA"}));
  std::string results;
  // Seven records of six different games, but none of game 4: neither the number of records nor
  // that of different games may open the stall.
  for (const int game : {1, 2, 2, 3, 5, 6, 7}) {
    results += ResultBytes(3, 20, 95, 2, 0, game, 5, 5, 0, 'j');
  }
  Write("data/1.dat", results);
  // Used twice, so that the two runs differ only in the records on disk. With records present the
  // story becomes a question, and n skips it.
  const std::string to_stall_5 = R"(
key 1
key 1
key j
key space
shot @/story-question
key n
key 5
)";
  ASSERT_EQ(Play(to_stall_5 + "shot @/refused\nkey space\nkey 0\nshot @/main-menu\n"), 0);
  ExpectGolden("story-question");
  ExpectGolden("refused");
  // A refused stall must not hand over a pupil.
  EXPECT_FALSE(Exists("werkplek/1/WDllnr.dat"));

  // The one missing game is added, and the same keys now lead into the stall.
  Write("data/1.dat", results + ResultBytes(3, 21, 95, 3, 0, 4, 17, 10, 7, 'j'));
  ASSERT_EQ(Play(to_stall_5 + "shot @/welcome-after-stall-5\n"), 0);
  EXPECT_EQ(Read("werkplek/1/WDllnr.dat"), "1 ");
}

TEST_F(PupilRoad, FiftyGamesStopThePupilAtThePlayLimit) {
  Write("naam.dat", NameRecords({"ANNA", "BERT"}));
  std::string games;
  // A record is 10 bytes, so 49 of them make 490 and leave room for one more game.
  for (int r = 1; r <= 49; ++r) games += ResultBytes(3, 1, 95, 2, 0, 1, 12, 12, 0, 'j');
  Write("data/1.dat", games);
  // The fiftieth record brings BERT to 500 bytes and the limit. It is of another game than the
  // rest, so the count runs over the games together.
  Write("data/2.dat", games + ResultBytes(3, 2, 95, 2, 0, 2, 9, 8, 0, 'j'));
  ASSERT_EQ(Play(R"(
shot @/main-menu
key 1
key 1
key j
key space
# 490 bytes: one more game may be played
key n
shot @/fair-menu-one-more-game
key 0
key 1
key 2
key j
key space
shot @/play-limit
key space
shot @/main-menu-after-limit
)"),
            0);
  ExpectGolden("fair-menu-one-more-game");
  ExpectGolden("play-limit");
  ExpectSameScreen("main-menu", "main-menu-after-limit");
}

using Overview = MainRun;

TEST_F(Overview, ElevenRecordsMakeTwoPagesAndThePrintoutHoldsThemAll) {
  std::string ini = Read("parade.ini");
  // The match starts at the line break before "credit", so only a setting at the start of a line
  // is found. The + 1 steps over that break, and the next one found is the end of the line, which
  // stays in place.
  ini.replace(ini.find("\ncredit = "),
              ini.find('\n', ini.find("\ncredit = ") + 1) - ini.find("\ncredit = "),
              "\ncredit = Veilig op weg, Uitgeverij Wimpel, 1995");
  Write("parade.ini", ini);
  Write("naam.dat", NameRecords({"ANNA"}));
  std::string results;
  for (int r = 1; r <= 10; ++r) {
    // For r = 9 this gives day 26, 9 minutes and 63 % 60 = 3 seconds, game 8 % 7 + 1 = 2, 11
    // tries, 9 right, 3 wrong and 'n', as in the printed line "3-26-95 2 n 9:03".
    results += ResultBytes(3, 17 + r, 95, r, 7 * r % 60, (r - 1) % 7 + 1, r + 2, r, 12 - r,
                           r % 3 == 0 ? 'n' : 'j');
  }
  results += ResultBytes(12, 1, 96, 0, 5, 7, 42, 42, 42, 'n');  // bytes the game left as "*"
  Write("data/1.dat", results);
  ASSERT_EQ(Play(R"(
key 2
key W
key 1
shot @/choose-pupil
key 1
key j
shot @/page-1
key t
key v
shot @/page-2
key h
shot @/help
key space
shot @/page-2-again
key p
shot @/printer-question
key j
shot @/overview-menu
key 0
)"),
            0);
  for (const char* name :
       {"choose-pupil", "page-1", "page-2", "help", "printer-question", "overview-menu"}) {
    ExpectGolden(name);
  }
  ExpectSameScreen("page-2", "page-2-again");
  // The printout is asked for on page 2 and still starts with the first record, because it takes
  // the whole result file and not the page on the screen. The form feed ends the sheet.
  std::string expected =
      "     Van Wimpeldaal tot Wimpelparade, Verkeersprogramma\n"
      "     Veilig op weg, Uitgeverij Wimpel, 1995\n"
      "     Overzicht van: ANNA\n"
      "  \n"
      "     Datum     Spel (af)  Tijd    Poging  Goed  Fout\n"
      "      3-18-95   1     j   1:07      3       1    11\n"
      "      3-19-95   2     j   2:14      4       2    10\n"
      "      3-20-95   3     n   3:21      5       3     9\n"
      "      3-21-95   4     j   4:28      6       4     8\n"
      "      3-22-95   5     j   5:35      7       5     7\n"
      "      3-23-95   6     n   6:42      8       6     6\n"
      "      3-24-95   7     j   7:49      9       7     5\n"
      "      3-25-95   1     j   8:56     10       8     4\n"
      "      3-26-95   2     n   9:03     11       9     3\n"
      "      3-27-95   3     j  10:10     12      10     2\n"
      "     12- 1-96   7     n   0:05     **      **    **\n"
      "\f";
  EXPECT_EQ(Read("printout.txt"), expected);
}

// The notice stands alone on the screen, whether the printout came from a page of the overview
// or from its menu: nothing of the printing's boxes or of the menu is left around it.
TEST_F(Overview, APdfPrintoutSaysInWhichFolderItIs) {
  SetSetting("printer", "pdf");
  setenv("HOME", root().parent_path().c_str(), 1);  // the root is ~/Parade
  Write("naam.dat", NameRecords({"ANNA"}));
  Write("data/1.dat", ResultBytes(3, 27, 95, 4, 30, 1, 14, 9, 3, 'j'));
  // The first printout is made from a page of the overview, the second from its menu after the
  // notice is dismissed.
  ASSERT_EQ(Play(kPrintTheFirstPupil + std::string(R"(shot @/pdf-printed
key space
key 1
key j
shot @/pdf-printed-from-the-menu
key space
)")),
            0);
  ExpectGolden("pdf-printed");
  ExpectGolden("pdf-printed-from-the-menu");
  // The opening reveal has moved the virtual clock on by a second.
  EXPECT_TRUE(Exists("afdrukken/afdruk-19950327-100001.pdf"));
  // One file for each printout: the second must get a name of its own and not replace the first.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root() / "afdrukken"), {}), 2);
}

// naam.dat written outside the system: a name of 26 letters, and the file cut short by one
// byte. Both are listed, chosen and printed by their first 17 characters.
TEST_F(Overview, ALongNameAndANameFileCutShortAreReadAsSeventeenCharacters) {
  const std::string names = NameRecords({"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "BERT"});
  // BERT's record, the last, is left with 29 of its 30 bytes.
  Write("naam.dat", names.substr(0, names.size() - 1));
  Write("data/1.dat", ResultBytes(3, 27, 95, 4, 30, 1, 14, 9, 3, 'j'));
  Write("data/2.dat", ResultBytes(3, 27, 95, 2, 10, 2, 9, 8, 0, 'j'));
  ASSERT_EQ(Play(R"(
key 2
key W
key 1
key 1
shot @/long-name-question
key j
key p
key j
key 2
key 2
key j
key p
key j
key 0
key 0
key 0
key space
)"),
            0)
      << harness_output() << Text();
  ExpectGolden("long-name-question");
  const std::string printout = Read("printout.txt");
  // A to Q are the 17 characters kept; the line break after them shows that the rest of the name
  // is cut off.
  EXPECT_NE(printout.find("Overzicht van: ABCDEFGHIJKLMNOPQ\n"), std::string::npos) << printout;
  EXPECT_NE(printout.find("Overzicht van: BERT\n"), std::string::npos) << printout;
}

TEST_F(Overview, AResultFileShorterThanOneRecordIsNoGamePlayed) {
  Write("naam.dat", NameRecords({"ANNA"}));
  // SHOT is a placeholder for the name of the screenshot. The replacement is case-sensitive, so
  // the command "shot" before it stays as it is.
  const std::string script = R"(
key 2
key W
key 1
key 1
key j
shot @/SHOT
key space
)";
  Write("data/1.dat", "");
  ASSERT_EQ(Play(std::regex_replace(script, std::regex("SHOT"), "empty")), 0);
  // One byte short of a record: it must count as no game and not be shown as a damaged one.
  Write("data/1.dat", std::string(9, '\x03'));
  ASSERT_EQ(Play(std::regex_replace(script, std::regex("SHOT"), "nine-bytes")), 0);
  ExpectSameScreen("empty", "nine-bytes");
}

using ErrorScreen = MainRun;

TEST_F(ErrorScreen, MissingDataDirectoryEndsWithTheTraceAndTheUserNumber) {
  Write("naam.dat", NameRecords({"ANNA"}));
  // With the directory gone, the pupil's results cannot be opened once the name has been
  // confirmed.
  std::filesystem::remove_all(root() / "data");
  ASSERT_EQ(Play(R"(
key 1
key 1
key j
key space
)"),
            0);
  // The line breaks at the end of the file are dropped, since the expected text adds its own two:
  // one ends the number and one makes the empty line.
  std::string volid = Read("VOLID");
  while (!volid.empty() && (volid.back() == '\n' || volid.back() == '\r')) volid.pop_back();
  const std::string text = Text();
  const std::string expected_start =
      "In SPELmenu is fout 76 opgetreden in module 53 SUB 0\n"
      "Uw User-nummer is :\n" +
      volid + "\n\n";
  // Only the beginning is compared exactly, up to the empty line after the user number; of the
  // supplier's text just its opening words are looked for.
  EXPECT_EQ(text.substr(0, expected_start.size()), expected_start) << text;
  EXPECT_NE(text.find("Noteer bovenstaande gegevens"), std::string::npos) << text;
  EXPECT_NE(Read("end/state.txt").find("mode=text"), std::string::npos);
}

}  // namespace
}  // namespace parade::testing
