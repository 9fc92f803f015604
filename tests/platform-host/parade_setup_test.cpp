// parade-setup run as a user runs it, from a copy of the build with a pictures folder beside.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "shared/host/settings_file.h"
#include "tests/support/platform_fixture.h"
#include "tests/support/run_and_wait.h"

namespace parade {
namespace {

namespace fs = std::filesystem;

// Copies the built program into a bin folder of its own with pictures beside it, so a run sees
// this build folder and not the real one. Both folders are made afresh for each test.
class ParadeSetupTest : public ::testing::Test {
 protected:
  ParadeSetupTest() {
    fs::create_directories(build_.path() / "bin");
    fs::copy_file(PARADE_SETUP, build_.path() / "bin" / "parade-setup");
    for (int number = 1; number <= 23; ++number) {  // picture 24 is not made yet
      build_.Write("pictures/WDPLB" + std::to_string(number) + ".EXE",
                   "picture " + std::to_string(number));
    }
  }

  // The program's own path goes in front as argument zero. Both output files lie in the build
  // folder and hold the latest run only: the second run's check that "ontbreken" is absent relies
  // on that.
  int Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), (build_.path() / "bin" / "parade-setup").string());
    return testing::RunAndWait(arguments, build_.path() / "out.txt", build_.path() / "err.txt");
  }

  testing::TemporaryRoot build_;  // stands for the build folder
  testing::TemporaryRoot place_;  // where the root is made
};

TEST_F(ParadeSetupTest, MakesARootAndKeepsWhatIsThereOnASecondRun) {
  // Neither school nor parade exists yet, so the program has to make the parents too.
  const fs::path root = place_.path() / "school" / "parade";
  ASSERT_EQ(Run({root.string()}), 0) << build_.Read("err.txt");
  // A missing picture is reported in the output, yet the exit status stays 0.
  EXPECT_NE(build_.Read("out.txt").find("ontbreken de afbeeldingen 24"), std::string::npos);
  for (int number = 1; number <= 23; ++number) {
    const fs::path picture = root / "pictures" / ("WDPLB" + std::to_string(number) + ".EXE");
    EXPECT_EQ(place_.Read(fs::relative(picture, place_.path())),
              "picture " + std::to_string(number));
  }
  EXPECT_TRUE(fs::is_directory(root / "data"));
  const std::string user_number = place_.Read("school/parade/VOLID");
  EXPECT_TRUE(std::regex_match(user_number, std::regex("WP-\\d{6}\n"))) << user_number;
  EXPECT_EQ(place_.Read("school/parade/parade.ini"), DefaultSettingsText());

  // From here the root is changed as a user would change it: own settings, a name, results and a
  // newer picture. The second run must leave these alone and still add what is new.
  place_.Write("school/parade/parade.ini", "[parade]\ncode_key = K\n");
  place_.Write("school/parade/naam.dat", "Piet");
  place_.Write("school/parade/data/1.dat", "0123456789");
  place_.Write("school/parade/pictures/WDPLB2.EXE", "a newer picture of the user's");
  // Picture 1 goes an hour back, which makes the build's copy the newer one; picture 2 was written
  // just now and is newer than the build's.
  const auto old = fs::last_write_time(root / "pictures" / "WDPLB1.EXE") - std::chrono::hours(1);
  fs::last_write_time(root / "pictures" / "WDPLB1.EXE", old);  // older than the build's
  build_.Write("pictures/WDPLB24.EXE", "picture 24");

  ASSERT_EQ(Run({root.string()}), 0) << build_.Read("err.txt");
  EXPECT_EQ(place_.Read("school/parade/parade.ini"), "[parade]\ncode_key = K\n");
  EXPECT_EQ(place_.Read("school/parade/naam.dat"), "Piet");
  EXPECT_EQ(place_.Read("school/parade/data/1.dat"), "0123456789");
  EXPECT_EQ(place_.Read("school/parade/VOLID"), user_number);
  EXPECT_EQ(place_.Read("school/parade/pictures/WDPLB1.EXE"), "picture 1");
  EXPECT_EQ(place_.Read("school/parade/pictures/WDPLB2.EXE"), "a newer picture of the user's");
  EXPECT_EQ(place_.Read("school/parade/pictures/WDPLB24.EXE"), "picture 24");
  EXPECT_EQ(build_.Read("out.txt").find("ontbreken"), std::string::npos);
}

TEST_F(ParadeSetupTest, AWrongSettingIsReportedButKept) {
  place_.Write("parade.ini", "[parade]\ncode_key = k\n");
  ASSERT_EQ(Run({place_.path().string()}), 0);
  EXPECT_NE(build_.Read("out.txt").find("waarschuwing: " + (place_.path() / "parade.ini").string() +
                                        ", regel 2: code_key"),
            std::string::npos)
      << build_.Read("out.txt");
  EXPECT_EQ(place_.Read("parade.ini"), "[parade]\ncode_key = k\n");
}

TEST_F(ParadeSetupTest, BadUsageOrAnUnusableRootFails) {
  // Status 2 means a wrong number of arguments, status 1 a root that cannot be made.
  EXPECT_EQ(Run({}), 2);
  EXPECT_NE(build_.Read("err.txt").find("gebruik: parade-setup MAP"), std::string::npos);
  EXPECT_EQ(Run({"a", "b"}), 2);
  place_.Write("a-file", "x");
  EXPECT_EQ(Run({(place_.path() / "a-file").string()}), 1);
  EXPECT_NE(build_.Read("err.txt").find("parade-setup: "), std::string::npos);
  // A plain file cannot have a folder below it, so this fails as well.
  EXPECT_EQ(Run({(place_.path() / "a-file" / "below").string()}), 1);
}

}  // namespace
}  // namespace parade
