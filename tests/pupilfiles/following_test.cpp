// A game's pupil found again at the end, after other sessions changed the register while it
// was played: the result and the answers go to the same pupil under its number now, or
// nowhere when the pupil is gone, and never to whoever has the old number now.
#include <map>
#include <string>

#include "shared/host/native/native_launcher.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "tests/support/class_files.h"
#include "tests/support/platform_fixture.h"

namespace parade::testing {
namespace {

namespace fs = std::filesystem;

// One, two and three result records of ten bytes. Each pupil has a letter of its own, so a record
// appended to the wrong file shows in the comparison.
const std::string kAnna(10, 'a');
const std::string kBert(20, 'b');
const std::string kCor(30, 'c');
// BERT was pupil 2, with two games, when the game started.
const HandOff kBertHandedOver{"2", KnownPupil{"BERT", kBert}};

class FollowingTest : public PlatformTest {
 protected:
  // The fixed clock is the moment the game ends: from the start at 10:15:40 to 10:20:10 is 4
  // minutes and 30 seconds, the fourth and fifth byte of kRecord.
  FollowingTest() : PlatformTest("1995-03-27 10:20:10") {}
  const GameResult kGame{kBertHandedOver, "10:15:40", 3, {12, 10, 2}, true};
  const std::string kRecord{3, 27, 95, 4, 30, 3, 12, 10, 2, 'j'};
};

// SaveResult looks for a pupil with the name handed over whose file still begins with the results
// handed over. The number 2 in the hand-off does not decide: in the second case the record goes to
// 1.dat, and in the fourth COR, who is pupil 2 by then, gets nothing.
TEST_F(FollowingTest, TheResultGoesToThePupilWhereverItStandsNow) {
  struct Case {
    const char* what;
    ClassFiles now;  // the register when the game ends
    Kept kept;
    std::map<std::string, std::string> after;
  };
  // A record added by another session. The file still begins with kBert, so it is the same pupil,
  // and the new record goes after this one. The later BERT with an empty file does not begin with
  // kBert and counts as somebody else.
  const std::string kNewBert(10, 'n');
  const Case cases[] = {
      {"nothing changed",
       {{"ANNA", "BERT", "COR"}, {{"1.dat", kAnna}, {"2.dat", kBert}, {"3.dat", kCor}}},
       Kept::kKept,
       {{"1.dat", kAnna}, {"2.dat", kBert + kRecord}, {"3.dat", kCor}}},
      {"ANNA deleted: BERT is pupil 1",
       {{"BERT", "COR"}, {{"1.dat", kBert}, {"2.dat", kCor}}},
       Kept::kKept,
       {{"1.dat", kBert + kRecord}, {"2.dat", kCor}}},
      {"BERT played elsewhere meanwhile",
       {{"ANNA", "BERT"}, {{"1.dat", kAnna}, {"2.dat", kBert + kNewBert}}},
       Kept::kKept,
       {{"1.dat", kAnna}, {"2.dat", kBert + kNewBert + kRecord}}},
      {"BERT deleted: COR is pupil 2",
       {{"ANNA", "COR"}, {{"1.dat", kAnna}, {"2.dat", kCor}}},
       Kept::kPupilGone,
       {{"1.dat", kAnna}, {"2.dat", kCor}}},
      {"BERT deleted and another BERT added",
       {{"ANNA", "COR", "BERT"}, {{"1.dat", kAnna}, {"2.dat", kCor}, {"3.dat", ""}}},
       Kept::kPupilGone,
       {{"1.dat", kAnna}, {"2.dat", kCor}, {"3.dat", ""}}},
      {"everybody deleted", {}, Kept::kPupilGone, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteClassFiles(root_.path(), c.now);
    EXPECT_EQ(SaveResult(*platform_, kGame), c.kept);
    // The whole register is compared, names and files, so a record written to any other pupil
    // fails the case too.
    EXPECT_EQ(ReadClassFiles(root_.path()), (ClassFiles{c.now.names, c.after}));
  }
}

TEST_F(FollowingTest, AnswersFollowThePupilAsTheResultDoes) {
  WriteClassFiles(root_.path(), {{"BERT", "COR"}, {{"1.dat", kBert}, {"2.dat", kCor}}});
  // BERT was handed over as 2 but is pupil 1 now, so the line belongs in 1.log.
  LogAnswer(*platform_, kBertHandedOver, 2, "C14", true);
  EXPECT_EQ(root_.Read("data/1.log"), "1995-03-27 10:20:10 2 C14 goed\n");
  const ClassFiles without_bert{{"COR"}, {{"1.dat", kCor}}};
  WriteClassFiles(root_.path(), without_bert);
  // With BERT gone, number 2 no longer counts and the answer is dropped, so the class files stay
  // as they were.
  LogAnswer(*platform_, kBertHandedOver, 7, "C1", "C16", false);
  EXPECT_EQ(ReadClassFiles(root_.path()), without_bert);
}

// A hand-off without a KnownPupil gives nothing to search for, so its number is used as it is.
// Pupil 2 is COR here, and COR's file gets the record.
TEST_F(FollowingTest, WithoutTheMainProgramsKnowledgeTheNumberStands) {
  WriteClassFiles(root_.path(), {{"BERT", "COR"}, {{"1.dat", kBert}, {"2.dat", kCor}}});
  EXPECT_EQ(SaveResult(*platform_, GameResult{{"2"}, "10:15:40", 3, {12, 10, 2}, true}),
            Kept::kKept);
  EXPECT_EQ(root_.Read("data/2.dat"), kCor + kRecord);
}

// FindPupil returns the number from 1, or 0 when nobody fits. The name must match and the file
// must begin with the known results; empty known results fit any file. On a match it puts the
// file's present contents in the caller's KnownPupil, as by_name shows.
TEST_F(FollowingTest, FindPupilGoesByNameAndResultsAndLearnsWhatTheFileHoldsNow) {
  WriteClassFiles(root_.path(), {{"ANNA", "BERT"}, {{"1.dat", kAnna}, {"2.dat", kBert + "x"}}});
  KnownPupil by_name{"BERT", {}};
  EXPECT_EQ(FindPupil(*platform_, by_name), 2);
  EXPECT_EQ(by_name.results, kBert + "x");
  // ANNA is in the register, but her file begins with a and not z, so the name alone is not
  // enough.
  KnownPupil other_results{"ANNA", std::string(10, 'z')};
  EXPECT_EQ(FindPupil(*platform_, other_results), 0);
  KnownPupil unknown{"ZED", {}};
  EXPECT_EQ(FindPupil(*platform_, unknown), 0);
  KnownPupil nobody{};
  EXPECT_EQ(FindPupil(*platform_, nobody), 0);
  // A name filled past 17 characters outside the system is known as the list shows it.
  WriteClassFiles(root_.path(), {{"ANNA", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}, {{"2.dat", kBert}}});
  // The first 17 letters of the 26 in the register. PupilAt gives the name in this same form, so
  // what it returns can be handed to FindPupil later.
  KnownPupil as_listed{"ABCDEFGHIJKLMNOPQ", kBert};
  EXPECT_EQ(FindPupil(*platform_, as_listed), 2);
  EXPECT_EQ(PupilAt(*platform_, 2), as_listed);
  EXPECT_EQ(PupilAt(*platform_, 3), std::nullopt);
}

TEST_F(FollowingTest, EachSessionHandsOverInAPlaceOfItsOwn) {
  // The place comes before the hand-off: from here on the hand-off files go to werkplek/1 and not
  // to the root itself.
  TakeSessionPlace(*platform_);
  WriteHandOff(*platform_, "2", kBertHandedOver.pupil);
  EXPECT_EQ(root_.Read("werkplek/1/WDllnr.dat"), "2 ");
  EXPECT_EQ(root_.Read("werkplek/1/WDllnr.id"), EncodeNameRecord("BERT") + kBert);
  EXPECT_FALSE(fs::exists(root_.path() / "WDllnr.dat"));

  // A second session on the root, with a console of its own.
  const auto console = Console::CreateInProcess({});
  // The first session still holds place 1, so this one gets place 2.
  Platform other(*console, NativeHost(root_.path(), PARADE_PROGRAM_DIRECTORY, Settings{}), "other");
  TakeSessionPlace(other);
  // Nothing is handed over in place 2 yet. The single zero byte, and not "2", shows that the other
  // session's file is not read.
  EXPECT_EQ(ReadHandOff(other).pupil_number_text, std::string(1, '\0'));
  // Without a known pupil only the number is written, and no WDllnr.id appears beside it.
  WriteHandOff(other, "12", std::nullopt);
  EXPECT_EQ(root_.Read("werkplek/2/WDllnr.dat"), "12");
  EXPECT_FALSE(fs::exists(root_.path() / "werkplek" / "2" / "WDllnr.id"));

  const HandOff mine = ReadHandOff(*platform_);
  EXPECT_EQ(mine.pupil_number_text, "2");
  EXPECT_EQ(mine.pupil, kBertHandedOver.pupil);
  // Both files of the session's own place go; the check on the other session below shows that its
  // hand-off stays.
  RemoveHandOff(*platform_);
  EXPECT_FALSE(fs::exists(root_.path() / "werkplek" / "1" / "WDllnr.dat"));
  EXPECT_FALSE(fs::exists(root_.path() / "werkplek" / "1" / "WDllnr.id"));
  EXPECT_EQ(ReadHandOff(other).pupil_number_text, "12");
}

TEST_F(FollowingTest, ADamagedRecordBesideTheHandOffNamesNobody) {
  WriteClassFiles(root_.path(), {{"BERT"}, {{"1.dat", kBert}}});
  // The first record stops after 4 bytes, short of the 30 of a name; the second is whole but its
  // name is blank.
  for (const std::string& damaged : {std::string("BERT"), std::string(30, ' ') + kBert}) {
    root_.Write("WDllnr.dat", "1 ");
    root_.Write("WDllnr.id", damaged);
    const HandOff hand_off = ReadHandOff(*platform_);
    // The pupil must be present though it fits nobody. If it were left out, the number alone would
    // stand and the result would be added to BERT's file as pupil 1.
    ASSERT_TRUE(hand_off.pupil);
    EXPECT_EQ(SaveResult(*platform_, GameResult{hand_off, "10:15:40", 1, {1, 0, 0}, false}),
              Kept::kPupilGone);
  }
  EXPECT_EQ(root_.Read("data/1.dat"), kBert);
}

}  // namespace
}  // namespace parade::testing
