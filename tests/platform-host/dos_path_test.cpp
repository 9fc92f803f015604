/*
 * Checks how DOS paths under C:\Parade are mapped to host paths below a given root. Existing names
 * are matched in any case, while new names keep their spelling. Paths with another form, or with
 * parts that could lead outside the root, must raise a failure and give no path.
 */
#include "shared/machine/dos_path.h"

#include <gtest/gtest.h>

#include "shared/machine/failure.h"
#include "tests/platform-host/expect_failure.h"
#include "tests/support/platform_fixture.h"

namespace parade {
namespace {

namespace fs = std::filesystem;

class DosPathTest : public ::testing::Test {
 protected:
  DosPathTest() {
    // The mixed case of these names shows whether a result took its spelling from the disk or from
    // the DOS path.
    root_.Write("naam.dat", "");
    root_.Write("Extra/WDPLB1.EXE", "");
  }
  testing::TemporaryRoot root_;
};

TEST_F(DosPathTest, MapsBelowTheRootMatchingExistingNamesInAnyCase) {
  const struct {
    const char* dos;
    const char* host;
  } cases[] = {
      {"C:\\Parade\\naam.dat", "naam.dat"},
      {"c:\\PARADE\\NAAM.DAT", "naam.dat"},
      {"C:\\Parade\\extra\\wdplb1.exe", "Extra/WDPLB1.EXE"},
      {"C:\\Parade\\DATA\\12.dat", "data/12.dat"},           // new name in an existing folder
      {"C:\\Parade\\WDllnr.dat", "WDllnr.dat"},              // new name keeps its spelling
      {"C:\\Parade\\Nieuw\\Sub\\x.DAT", "Nieuw/Sub/x.DAT"},  // below a missing folder
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapDosPath(root_.path(), c.dos), root_.path() / c.host) << c.dos;
  }
  // The prefix with its closing backslash gives the root itself; without the backslash it is
  // refused, as a case below shows.
  EXPECT_EQ(MapDosPath(root_.path(), "C:\\Parade\\"), root_.path());
}

TEST_F(DosPathTest, PrefersTheExactSpellingAmongNamesThatDifferInCase) {
  // These are three separate files only on a file system that tells upper and lower case apart,
  // which this test needs.
  root_.Write("Volid", "");
  root_.Write("VOLID", "");
  root_.Write("volid", "");
  EXPECT_EQ(MapDosPath(root_.path(), "C:\\Parade\\Volid"), root_.path() / "Volid");
  EXPECT_EQ(MapDosPath(root_.path(), "C:\\Parade\\volid"), root_.path() / "volid");
  // None exact: the first in byte order, whatever the listing order.
  EXPECT_EQ(MapDosPath(root_.path(), "C:\\Parade\\vOLID"), root_.path() / "VOLID");
}

TEST_F(DosPathTest, RefusesPathsThatCouldLeaveTheRoot) {
  // The form is strict: "\.\" and doubled backslashes are refused even where the path would stay
  // inside the root. The case with a zero byte gives its length, 18, because a plain literal would
  // end at that byte and hide the rest of the name.
  const std::string_view cases[] = {
      "C:\\Other\\naam.dat",
      "C:\\Parade",
      "C:\\ParadeX\\naam.dat",
      "D:\\Parade\\naam.dat",
      "naam.dat",
      "\\Parade\\naam.dat",
      "C:/Parade/naam.dat",
      "C:\\Parade\\..\\etc\\passwd",
      "C:\\Parade\\data\\..\\..\\x",
      "C:\\Parade\\.\\naam.dat",
      "C:\\Parade\\data\\\\12.dat",
      "C:\\Parade\\data\\",
      "C:\\Parade\\data/../../x",
      "C:\\Parade\\/etc/passwd",
      std::string_view("C:\\Parade\\na\0m.dat", 18),
      "",
  };
  for (const std::string_view dos : cases) {
    SCOPED_TRACE(dos);
    testing::ExpectFailure(failure::kBadFileNameOrNumber, [&] { MapDosPath(root_.path(), dos); });
  }
}

}  // namespace
}  // namespace parade
