// The change record as the next start finds it: one of the older form (kind, pupils and names
// only) is finished where the result files show how far it got and refused where they cannot
// tell; one of the present form that is damaged, or that meets a file it does not account
// for, is refused, and the files stay as they were for the teacher to look at.
#include <sys/wait.h>

#include <string>

#include "tests/main/register_fixture.h"
#include "tests/support/program_run.h"

namespace parade::testing {
namespace {

namespace fs = std::filesystem;

bool Refused(int status) {
  return WIFEXITED(status) && WEXITSTATUS(status) == 3;
}

bool Finished(int status) {
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The fixture's case of five pupils, and four after deleting BERT; DIRK has played here. An
// empty result file would hold the first bytes of any file after it, as part of a copy does,
// and a record of the older form could not tell the two apart.
Case DeleteBert() {
  Case test = Cases()[1];
  test.before[3].results = test.after[2].results = std::string(40, 'd');
  // Nor did the older version keep notes of answers not kept.
  for (Register* pupils : {&test.before, &test.after}) {
    for (Pupil& pupil : *pupils) pupil.unkept = kNoFile;
  }
  return test;
}

// Moves a file of the register by hand, as a rename by a version before would have.
void Move(const TemporaryRoot& root, const std::string& from, const std::string& to) {
  fs::rename(root.path() / from, root.path() / to);
}

struct OldRecordCase {
  const char* what;
  std::string record;
  // Brings the files to the point where the older version stopped.
  void (*stopped)(const TemporaryRoot& root);
  Register before;
  Register after;
};

TEST(OlderChangeRecord, IsFinishedWhereTheResultFilesShowHowFarItGot) {
  const Case add = Cases()[0];
  const Case delete_bert = DeleteBert();
  const std::string later_names = NameRecords({"COR", "DIRK", "EEF"});
  const OldRecordCase cases[] = {
      {"adding, not begun", "T0505" + NameRecords({"ZED"}), [](const TemporaryRoot&) {}, add.before,
       add.after},
      {"adding, the result file made", "T0505" + NameRecords({"ZED"}),
       [](const TemporaryRoot& root) { root.Write("data/5.dat", ""); }, add.before, add.after},
      {"deleting pupil 2, not begun", "V0205" + later_names, [](const TemporaryRoot&) {},
       delete_bert.before, delete_bert.after},
      {"deleting pupil 2, BERT's files gone and COR's moved", "V0205" + later_names,
       [](const TemporaryRoot& root) {
         fs::remove(root.path() / "data/2.dat");
         fs::remove(root.path() / "data/2.log");
         Move(root, "data/3.dat", "data/2.dat");
       },
       delete_bert.before, delete_bert.after},
      {"deleting all, half the names blank", "A0000",
       [](const TemporaryRoot& root) { root.Write("naam.dat", std::string(60, ' ')); },
       delete_bert.before, Cases()[2].after},
  };
  for (const OldRecordCase& test : cases) {
    TemporaryRoot root;
    WriteRegister(root, test.before);
    test.stopped(root);
    root.Write("naamwijz.dat", test.record);
    EXPECT_TRUE(Finished(Restart(root.path()))) << test.what;
    EXPECT_EQ(ReadRegister(root), test.after) << test.what;
    EXPECT_FALSE(fs::exists(root.path() / "naamwijz.dat")) << test.what;
  }
}

TEST(OlderChangeRecord, IsRefusedWhereARenameWasLeftHalfDone) {
  TemporaryRoot root;
  WriteRegister(root, DeleteBert().before);
  // BERT's files are gone and COR's results copied to 2.dat, but 3.dat is still there: the
  // files look as if nothing had begun, and deleting pupil 2 now would lose COR's results.
  fs::remove(root.path() / "data/2.dat");
  fs::remove(root.path() / "data/2.log");
  fs::copy_file(root.path() / "data/3.dat", root.path() / "data/2.dat");
  const std::string record = "V0205" + NameRecords({"COR", "DIRK", "EEF"});
  root.Write("naamwijz.dat", record);
  EXPECT_TRUE(Refused(Restart(root.path())));
  EXPECT_EQ(root.Read("data/2.dat"), std::string(30, 'c'));
  EXPECT_EQ(root.Read("data/3.dat"), std::string(30, 'c'));
  EXPECT_EQ(root.Read("naamwijz.dat"), record);
}

// Stops deleting BERT where the record is on disk and COR's results are to move to 2.dat next.
void StopBeforeCorMoves(const TemporaryRoot& root) {
  for (long n = 1;; ++n) {
    for (const char* left : {"naamwijz.dat", "naamwijz.tmp"}) fs::remove(root.path() / left);
    fs::remove_all(root.path() / "data");
    fs::create_directory(root.path() / "data");
    WriteRegister(root, DeleteBert().before);
    RunChange(root.path(), std::to_string(n) + ":end", DeleteBert().change);
    if (fs::exists(root.path() / "naamwijz.dat") && !fs::exists(root.path() / "data/2.dat")) {
      return;
    }
    ASSERT_LT(n, 1000) << "the deletion never stopped there";
  }
}

TEST(ChangeRecord, ADamagedRecordIsRefusedAndKept) {
  TemporaryRoot root;
  StopBeforeCorMoves(root);
  std::string record = root.Read("naamwijz.dat");
  record[10] ^= 1;  // within the first later name
  root.Write("naamwijz.dat", record);
  EXPECT_TRUE(Refused(Restart(root.path())));
  EXPECT_EQ(root.Read("naamwijz.dat"), record);
  EXPECT_EQ(root.Read("data/3.dat"), std::string(30, 'c'));
}

TEST(ChangeRecord, AFileTheRecordDoesNotAccountForIsNeitherDeletedNorReplaced) {
  for (const std::string& in_the_way : {std::string("zzz"), std::string(31, 'c')}) {
    TemporaryRoot root;
    StopBeforeCorMoves(root);
    root.Write("data/2.dat", in_the_way);
    EXPECT_TRUE(Refused(Restart(root.path()))) << in_the_way;
    EXPECT_EQ(root.Read("data/2.dat"), in_the_way);
    EXPECT_EQ(root.Read("data/3.dat"), std::string(30, 'c'));
    EXPECT_TRUE(fs::exists(root.path() / "naamwijz.dat"));
    // Put aside, the change goes on.
    fs::remove(root.path() / "data/2.dat");
    EXPECT_TRUE(Finished(Restart(root.path())));
    EXPECT_EQ(ReadRegister(root), DeleteBert().after);
  }
}

}  // namespace
}  // namespace parade::testing
