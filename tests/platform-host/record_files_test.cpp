/*
 * Checks files of fixed-length records that are opened by DOS path and kept in a host folder. Each
 * test gets a fresh temporary root that stands for C:\Parade, so results can be checked both
 * through RecordFiles and in the host files themselves. A file number from Open is what the record
 * calls take until it is closed. Misuse and host errors are compared by their failure number.
 */
#include "shared/machine/record_files.h"

#include <gtest/gtest.h>

#include "tests/platform-host/expect_failure.h"
#include "tests/support/platform_fixture.h"

namespace parade {
namespace {

using testing::ExpectFailure;

class RecordFilesTest : public ::testing::Test {
 protected:
  testing::TemporaryRoot root_;
  // Must stay below root_: members are built in the order they are declared, and this one needs
  // the root's path.
  RecordFiles files_{root_.path()};
};

TEST_F(RecordFilesTest, OpeningCreatesAnEmptyFile) {
  const int file = files_.Open("C:\\Parade\\data\\7.dat", 10);
  EXPECT_EQ(files_.Lof(file), 0);
  files_.Close(file);
  EXPECT_TRUE(std::filesystem::exists(root_.path() / "data/7.dat"));
}

TEST_F(RecordFilesTest, RecordsPastTheEndReadAsZeroBytes) {
  // The file has 34 bytes and the record length is 30, so record 1 is full and record 2 has only
  // the last four bytes.
  root_.Write("naam.dat", std::string(30, 'A') + "Piet");
  const int file = files_.Open("C:\\Parade\\NAAM.DAT", 30);
  EXPECT_EQ(files_.Get(file, 1), std::string(30, 'A'));
  EXPECT_EQ(files_.Get(file, 2), "Piet" + std::string(26, '\0'));  // partly there
  EXPECT_EQ(files_.Get(file, 35), std::string(30, '\0'));
  EXPECT_EQ(files_.Lof(file), 34);  // reading never extends
}

TEST_F(RecordFilesTest, WritingARecordPadsCutsAndExtends) {
  const int file = files_.Open("C:\\Parade\\naam.dat", 5);
  // Record 3 starts at (3 - 1) * 5 = 10, so the file becomes 15 bytes long. "Jan" is filled up
  // with blanks and "Marieke" is cut to five characters, while record 2, which is not written,
  // reads as zero bytes.
  files_.Put(file, 3, "Jan");
  files_.Put(file, 1, "Marieke");
  EXPECT_EQ(files_.Lof(file), 15);
  files_.Close(file);
  EXPECT_EQ(root_.Read("naam.dat"), std::string("Marie") + std::string(5, '\0') + "Jan  ");
}

TEST_F(RecordFilesTest, FileNumbersAreReusedAndCloseAllClosesEveryOne) {
  const int first = files_.Open("C:\\Parade\\a.dat", 2);
  const int second = files_.Open("C:\\Parade\\b.dat", 2);
  EXPECT_NE(first, second);
  files_.Put(first, 1, "aa");
  files_.Close(first);
  // The number that was just freed is given out again, although the second file is still open.
  EXPECT_EQ(files_.Open("C:\\Parade\\c.dat", 2), first);
  files_.CloseAll();
  ExpectFailure(failure::kBadFileNameOrNumber, [&] { files_.Lof(first); });
  ExpectFailure(failure::kBadFileNameOrNumber, [&] { files_.Lof(second); });
  EXPECT_EQ(root_.Read("a.dat"), "aa");
}

TEST_F(RecordFilesTest, MisuseFailsWithTheBasicNumbers) {
  const int file = files_.Open("C:\\Parade\\a.dat", 10);
  ExpectFailure(failure::kBadRecordNumber, [&] { files_.Get(file, 0); });
  ExpectFailure(failure::kBadRecordNumber, [&] { files_.Put(file, -1, "x"); });
  // Multiplied by the record length, this number would go far past a 64-bit offset, so it has to
  // be refused like the ones below 1.
  ExpectFailure(failure::kBadRecordNumber, [&] { files_.Get(file, 0x7FFFFFFFFFFFFFFF); });
  ExpectFailure(failure::kBadFileNameOrNumber, [&] { files_.Get(0, 1); });
  ExpectFailure(failure::kBadFileNameOrNumber, [&] { files_.Put(file + 1, 1, "x"); });
  ExpectFailure(failure::kBadFileNameOrNumber, [&] { files_.Close(file + 5); });
  ExpectFailure(failure::kIllegalFunctionCall, [&] { files_.Open("C:\\Parade\\b.dat", 0); });
  // A path with ".." is refused as a bad name.
  ExpectFailure(failure::kBadFileNameOrNumber, [&] { files_.Open("C:\\Parade\\..\\b.dat", 2); });
}

TEST_F(RecordFilesTest, OpenFailuresFollowTheHost) {
  // Open makes a missing file but not a missing folder.
  ExpectFailure(failure::kPathNotFound, [&] { files_.Open("C:\\Parade\\geen\\a.dat", 2); });
  ExpectFailure(failure::kPathFileAccessError, [&] { files_.Open("C:\\Parade\\data", 2); });
}

TEST_F(RecordFilesTest, KillDeletesAndMissingFilesAreNotFound) {
  root_.Write("data/3.dat", "x");
  // Upper-case DOS names find the lower-case file on the host.
  files_.Kill("C:\\Parade\\DATA\\3.DAT");
  EXPECT_FALSE(std::filesystem::exists(root_.path() / "data/3.dat"));
  ExpectFailure(failure::kFileNotFound, [&] { files_.Kill("C:\\Parade\\data\\3.dat"); });
}

TEST_F(RecordFilesTest, NameRenamesButNeverOntoAnExistingFile) {
  root_.Write("data/4.dat", "four");
  root_.Write("data/5.dat", "five");
  // A plain POSIX rename would silently replace the target, so this refusal needs a check of its
  // own.
  ExpectFailure(failure::kFileAlreadyExists,
                [&] { files_.Name("C:\\Parade\\data\\5.dat", "C:\\Parade\\data\\4.dat"); });
  EXPECT_EQ(root_.Read("data/4.dat"), "four");
  files_.Kill("C:\\Parade\\data\\4.dat");
  files_.Name("C:\\Parade\\data\\5.dat", "C:\\Parade\\data\\4.dat");
  EXPECT_EQ(root_.Read("data/4.dat"), "five");
  EXPECT_FALSE(std::filesystem::exists(root_.path() / "data/5.dat"));
  ExpectFailure(failure::kFileNotFound,
                [&] { files_.Name("C:\\Parade\\data\\5.dat", "C:\\Parade\\data\\6.dat"); });
  // A missing source is a file not found, a missing target folder a path not found.
  ExpectFailure(failure::kPathNotFound,
                [&] { files_.Name("C:\\Parade\\data\\4.dat", "C:\\Parade\\geen\\6.dat"); });
}

TEST_F(RecordFilesTest, MakeFolderMakesItOnceAndNeverOverAFile) {
  files_.MakeFolder("C:\\Parade\\werkplek");
  // The upper-case name must find the folder made above and not make a second one beside it.
  files_.MakeFolder("C:\\Parade\\WERKPLEK\\2");
  files_.MakeFolder("C:\\Parade\\werkplek\\2");  // there already: nothing changes
  EXPECT_TRUE(std::filesystem::is_directory(root_.path() / "werkplek" / "2"));
  root_.Write("werkplek/2/WDllnr.dat", "7 ");
  files_.MakeFolder("C:\\Parade\\werkplek\\2");
  EXPECT_EQ(root_.Read("werkplek/2/WDllnr.dat"), "7 ");
  root_.Write("naam.dat", "");
  ExpectFailure(failure::kPathNotFound, [&] { files_.MakeFolder("C:\\Parade\\naam.dat"); });
  // Only the last folder of a path is made, so a missing parent is a failure.
  ExpectFailure(failure::kPathNotFound, [&] { files_.MakeFolder("C:\\Parade\\geen\\1"); });
}

}  // namespace
}  // namespace parade
