// The loader's messages, questions, modes and endings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loader/picture_loader.h"
#include "tests/loader/loader_fixture.h"

namespace parade::testing {
namespace {

using RunTest = LoaderTest;

// The fields are the first and last row, the first and last byte column, both ends included, then
// the display offset of the first byte and whether the picture is inverted. At 8 pixels to a byte,
// 640 pixels make columns 0 to 79.
constexpr Placement kWholePicture{0, 349, 0, 79, 0, false};

TEST_F(RunTest, WithoutArgumentsPrintsTheUsage) {
  const DisplayMemory before = Memory();
  const Result result = Run({});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output,
            "\nPCX versie 1\nGebruik : PCX [path]filename\n"
            "Opties : [Page (0/1) P|NP S|NS [x_start y_start x_end y_end [x_new y_new]]] [I]\n");
  EXPECT_TRUE(SameMemory(Memory(), before));
}

struct EndingCase {
  const char* name;
  std::string file;  // below the root; "" for the test picture
  // Written and loaded only when file is empty; the cases that name a path leave it as a default
  // fixture.
  PcxFixture picture;
  std::string output;
};

// Changes the header alone: the data still hold four planes, so the refusal has to come from the
// plane count.
PcxFixture WithPlanes(std::uint8_t planes) {
  PcxFixture picture = TestPicture();
  picture.planes = planes;
  return picture;
}

class EndingTest : public LoaderTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndingTest, PrintsAndLeavesTheDisplayAlone) {
  const EndingCase& ending = GetParam();
  // A named path goes to the loader as typed and nothing is created for it, which keeps those
  // files missing.
  const std::string file =
      ending.file.empty() ? WritePicture(ending.picture).string() : ending.file;
  const DisplayMemory before = Memory();
  // With S a run that gets as far as drawing sets the graphics mode and clears display memory. The
  // comparison below expects no such trace, so the file and its header have to be checked before
  // the mode is touched.
  const Result result = Run({file, "NP", "S", "0"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, ending.output);
  EXPECT_TRUE(SameMemory(Memory(), before));
}

// The message for a missing file repeats the path as typed and has no line break, while the one
// about planes ends in one. WithPlanes runs while static objects are initialised, so TestPicture
// must not rely on dynamically initialised globals of its own source file.
const EndingCase kEndingCases[] = {
    {"MissingFile",
     "/nonexistent/WDPLB99.EXE",
     {},
     "Bestand /nonexistent/WDPLB99.EXE niet gevonden"},
    {"DosPathOutsideTheRoot",
     "C:\\Parade\\..\\WDPLB1.EXE",
     {},
     "Bestand C:\\Parade\\..\\WDPLB1.EXE niet gevonden"},
    {"ThreePlanes", "", WithPlanes(3),
     "Alleen plaatjes uit 4 bitplanes worden verwerkt\nDit plaatje bevat 3 bitplane(s)\n"},
    {"OnePlane", "", WithPlanes(1),
     "Alleen plaatjes uit 4 bitplanes worden verwerkt\nDit plaatje bevat 1 bitplane(s)\n"},
};

INSTANTIATE_TEST_SUITE_P(Endings, EndingTest, ::testing::ValuesIn(kEndingCases),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(RunTest, HeaderShorterThan128BytesCannotBeRead) {
  const std::filesystem::path file = root() / "pictures" / "SHORT.PCX";
  PcxFixture{}.Write(file);
  // One byte less than a whole header, so the smallest possible shortfall is already refused.
  std::filesystem::resize_file(file, 127);
  const DisplayMemory before = Memory();
  const Result result = Run({file.string(), "NP", "NS", "0"});
  EXPECT_EQ(result.output, "Header niet te lezen\n");
  EXPECT_TRUE(SameMemory(Memory(), before));
}

TEST_F(RunTest, DosPathBelowTheRootIsFound) {
  WritePicture(TestPicture(), "WDPLB7.EXE");
  const DisplayMemory expected = WithPicture(Memory(), kWholePicture);
  // The fixture's root stands for C:\Parade. The directory and file names differ in case from
  // pictures/WDPLB7.EXE and still have to match.
  const Result result = Run({"c:\\PARADE\\Pictures\\wdplb7.exe", "NP", "NS", "0"});
  EXPECT_EQ(result.output, "");
  EXPECT_TRUE(SameMemory(Memory(), expected));
}

struct ResolutionCase {
  const char* name;
  std::uint16_t key;
  bool drawn;
};

class ResolutionTest : public LoaderTest, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(ResolutionTest, AsksWhetherToGoOn) {
  PcxFixture picture = TestPicture();
  picture.vertical_resolution = 480;
  const std::string file = WritePicture(picture).string();
  const DisplayMemory before = Memory();
  // Queued before the run, since Run returns only after the loader has ended and nothing could
  // answer the question in between.
  console().PushKey(GetParam().key);

  const Result result = Run({file, "NP", "NS", "0"});

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "Dit plaatje heeft een verkeerde resolutie : 480\nToch inladen (j/n)");
  EXPECT_TRUE(SameMemory(Memory(), GetParam().drawn ? WithPicture(before, kWholePicture) : before));
  // The question takes the key whichever way it is answered.
  EXPECT_FALSE(console().KeysWaiting());
}

// Only the letter j, in either case, goes on. The last case carries the scan code of that key but
// not its character, and ends the run as 'n' does.
const ResolutionCase kResolutionCases[] = {
    {"LowerCaseJDraws", 'j', true},
    {"UpperCaseJDraws", 'J', true},
    {"NEnds", 'n', false},
    {"ExtendedKeyEnds", kExtendedKey + 36, false},  // scan code of the J key
};

INSTANTIATE_TEST_SUITE_P(Resolutions, ResolutionTest, ::testing::ValuesIn(kResolutionCases),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(RunTest, StandAloneSetsTheModeDrawsWaitsAndRestores) {
  const std::string file = WritePicture(TestPicture()).string();
  // A mode other than the graphics mode, so that the restore at the end can be seen.
  platform_->SetVideoMode(kTextMode);
  console().PushKey(' ');

  // Pixels 0 to 15 are byte columns 0 to 1, since 15 / 8 = 1, and the last two numbers end the
  // window at row 1.
  const Result result = Run({file, "NP", "S", "0", "0", "0", "15", "1"});

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(console().VideoMode(), kTextMode);
  // The wait before the restore has taken the space.
  EXPECT_FALSE(console().KeysWaiting());
  // The mode set cleared display memory before the window was drawn.
  DisplayMemory cleared;
  for (auto& plane : cleared) plane.assign(kPlaneBytes, 0);
  EXPECT_TRUE(SameMemory(Memory(), WithPicture(cleared, {0, 1, 0, 1, 0, false})));
}

TEST_F(RunTest, FileEndingAboveTheWindowEndsAtOnceWithoutRestoringTheMode) {
  PcxFixture picture = TestPicture();
  picture.data.resize(picture.data.size() / 2);
  const std::string file = WritePicture(picture).string();
  platform_->SetVideoMode(kTextMode);
  console().PushKey(' ');

  const Result result = Run({file, "NP", "S", "0", "0", "300", "639", "349"});

  EXPECT_EQ(result.status, 0);
  // The graphics mode was already set when the data ran out above row 300. Neither the wait nor
  // the restore follows, so the queued space is still there.
  EXPECT_EQ(console().VideoMode(), kGraphicsMode);
  EXPECT_TRUE(console().KeysWaiting());
}

TEST_F(RunTest, FileEndingInsideTheWindowDrawsTheLinesBefore) {
  PcxFixture picture = TestPicture();
  picture.data.resize(TestPictureLineStart(100) + 10);  // inside line 100
  const std::string file = WritePicture(picture).string();
  const DisplayMemory before = Memory();
  platform_->SetVideoMode(kTextMode);
  console().PushKey(' ');

  const Result result = Run({file, "NP", "S", "0", "0", "50", "639", "349", "0", "0"});

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(console().VideoMode(), kTextMode);  // a normal end restores the mode
  DisplayMemory cleared;
  for (auto& plane : cleared) plane.assign(kPlaneBytes, 0);
  EXPECT_TRUE(SameMemory(Memory(), WithPicture(cleared, {50, 99, 0, 79, 0, false})));
}

TEST_F(RunTest, PaletteComesFromTheHeaderWithP) {
  PcxFixture picture = TestPicture();
  for (std::size_t index = 0; index < picture.palette.size(); ++index) {
    // For the 48 palette bytes of a PCX header this runs from 1 to 236 without a repeat, so a
    // swapped or shifted entry would show.
    picture.palette[index] = static_cast<std::uint8_t>(index * 5 + 1);
  }
  const std::string file = WritePicture(picture).string();

  Run({file, "Pal", "NS", "0", "0", "0", "7", "0"});

  EXPECT_EQ(Palette(), std::vector<std::uint8_t>(picture.palette.begin(), picture.palette.end()));
}

TEST_F(RunTest, LowerCasePLeavesThePalette) {
  PcxFixture picture = TestPicture();
  picture.palette.fill(0x12);
  const std::vector<std::uint8_t> before = Palette();
  // The case of the letter decides: "Pal" in the test above loads the header's palette, "p" does
  // not.
  Run({WritePicture(picture).string(), "p", "NS", "0", "0", "0", "7", "0"});
  EXPECT_EQ(Palette(), before);
}

TEST_F(RunTest, LineBufferOf64KiBOrMoreEndsAbnormally) {
  PcxFixture picture = TestPicture();
  picture.bytes_per_line = 8192;  // 2 x 4 x 8192 bytes
  const std::string file = WritePicture(picture).string();
  platform_->SetVideoMode(kTextMode);
  // Taken after the mode is set, so that only what the run itself does to the memory is compared.
  const DisplayMemory before = Memory();

  const Result result = Run({file, "NP", "NS", "0"});

  EXPECT_EQ(result.status, kAbnormalTermination);
  EXPECT_EQ(result.output, "abnormal program termination\n");
  EXPECT_TRUE(SameMemory(Memory(), before));
}

TEST_F(RunTest, LineBufferJustBelow64KiBIsAllocated) {
  PcxFixture picture = TestPicture();
  // 2 x 4 x 8191 is 65528 bytes, just under 65536. The data are still laid out for 80 bytes a
  // plane, so only the ending is checked and not what is drawn.
  picture.bytes_per_line = 8191;
  const Result result = Run({WritePicture(picture).string(), "NP", "NS", "0"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "");
}

}  // namespace
}  // namespace parade::testing
