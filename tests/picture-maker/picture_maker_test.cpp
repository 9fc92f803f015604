/*
 * Runs the picture maker as a separate process and checks its files at three levels: repeatable
 * bytes, agreement between the stored pictures and their layouts, and pixels as netpbm decodes
 * them. The stored pictures are found by file name, and the number in that name leads to the
 * layout to render again. Header fields and run lengths are then read straight from the bytes,
 * because a tolerant decoder could accept data that breaks the stricter rules. The contact sheet
 * is checked by sampling a few pixels.
 */
#include <gtest/gtest.h>

#include <regex>

#include "test_support.h"

namespace parade {
namespace {

const std::filesystem::path kPictures(PARADE_PICTURES_DIR);
const std::filesystem::path kArt(PARADE_ART_DIR);

// Joins two bytes, low byte first: 0x7F followed by 0x02 gives 0x027F, or 639. The caller must
// make sure that offset + 1 lies inside the data.
int Word(const std::vector<std::uint8_t>& data, std::size_t offset) {
  return data[offset] | (data[offset + 1] << 8);
}

// The built pictures, by number, with the layouts they come from.
std::vector<std::pair<int, std::filesystem::path>> BuiltPictures() {
  std::vector<std::pair<int, std::filesystem::path>> pictures;
  // The whole file name has to match, so WDPLB12.EXE gives 12 and other files in the folder are
  // skipped. The directory order is unspecified, and the callers do not depend on it.
  const std::regex name("WDPLB([0-9]+)\\.EXE");
  for (const auto& entry : std::filesystem::directory_iterator(kPictures)) {
    std::smatch match;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, match, name))
      pictures.emplace_back(std::stoi(match[1]), entry.path());
  }
  return pictures;
}

// Walks the run-length data line by line: every line must end exactly at its end, plane by
// plane, with runs of 1..63.
void ExpectRunsStayInsidePlanes(const std::vector<std::uint8_t>& data) {
  // The run-length data starts right after the 128-byte header.
  std::size_t offset = 128;
  // Each of the 350 rows is stored as four plane lines of 80 bytes, one bit for each of the 640
  // pixels.
  for (int line = 0; line < 350 * 4; ++line) {
    int filled = 0;
    while (filled < 80) {
      ASSERT_LT(offset, data.size()) << "data ends in plane line " << line;
      int count = 1;
      // A byte of 0xC0 or more holds a count in its low six bits and is followed by the value to
      // repeat: 0xC5 0x00 stands for five zero bytes. A smaller byte stands for itself, once.
      if (data[offset] >= 0xC0) {
        count = data[offset] & 0x3F;
        ASSERT_GE(count, 1) << "empty run in plane line " << line;
        ++offset;
      }
      ++offset;
      filled += count;
    }
    ASSERT_EQ(filled, 80) << "a run crosses the end of plane line " << line;
  }
  // Nothing may follow the last plane line, so extra bytes at the end fail here.
  EXPECT_EQ(offset, data.size());
}

TEST(PictureMaker, GivesTheSameBytesEveryTime) {
  ScratchDirectory scratch;
  const auto layout = kArt / "pictures" / "1.layout";
  const auto first = scratch.Path() / "first.pcx", second = scratch.Path() / "second.pcx";
  ASSERT_EQ(MakePicture(layout, first, scratch.Path() / "first.png").status, 0);
  ASSERT_EQ(MakePicture(layout, second, scratch.Path() / "second.png").status, 0);
  EXPECT_EQ(ReadBytes(first), ReadBytes(second));
  EXPECT_EQ(ReadBytes(scratch.Path() / "first.png"), ReadBytes(scratch.Path() / "second.png"));
}

TEST(PictureMaker, EveryBuiltPictureIsCurrentAndReadsTheSameInNetpbm) {
  const auto pictures = BuiltPictures();
  ASSERT_FALSE(pictures.empty()) << "no pictures in " << kPictures;
  for (const auto& [number, built] : pictures) {
    SCOPED_TRACE("picture " + std::to_string(number));
    ScratchDirectory scratch;
    const auto pcx = scratch.Path() / "picture.pcx", png = scratch.Path() / "picture.png";
    const auto layout = kArt / "pictures" / (std::to_string(number) + ".layout");
    const CommandResult made = MakePicture(layout, pcx, png);
    ASSERT_EQ(made.status, 0) << made.output;
    const auto bytes = ReadBytes(built);
    // Comparing bytes catches a layout or piece of art that was changed without building the
    // picture again.
    EXPECT_EQ(bytes, ReadBytes(pcx)) << "the built picture is not what its layout gives";

    const DecodedPicture by_netpbm = DecodeWith("pcxtoppm", built);
    // The maker's PNG shows what it meant to draw, the netpbm reading of the PCX what another
    // program sees. Equal colours mean the PCX encoding lost nothing.
    const DecodedPicture by_maker = DecodeWith("pngtopnm", png);
    ASSERT_EQ(by_netpbm.width, 640);
    ASSERT_EQ(by_netpbm.height, 350);
    EXPECT_EQ(by_netpbm.colours, by_maker.colours);

    // The fixed offsets below are read without bounds checks, so a short file has to stop the test
    // here.
    ASSERT_GT(bytes.size(), 128u);
    EXPECT_EQ(bytes[0], 10);
    EXPECT_EQ(bytes[1], 5) << "version";
    EXPECT_EQ(bytes[2], 1) << "encoding";
    EXPECT_EQ(bytes[3], 1) << "bits per pixel";
    EXPECT_EQ(Word(bytes, 8), 639);
    EXPECT_EQ(Word(bytes, 10), 349);
    EXPECT_EQ(Word(bytes, 12), 640) << "horizontal resolution";
    EXPECT_EQ(Word(bytes, 14), 350) << "vertical resolution, which the loader requires";
    EXPECT_EQ(bytes[65], 4) << "planes";
    EXPECT_EQ(Word(bytes, 66), 80) << "bytes per line";
    EXPECT_EQ(Word(bytes, 68), 1) << "palette info";
    const std::vector<std::uint8_t> light_red{0xFF, 0x55, 0x55};
    // The palette starts at byte 16 with three bytes a colour, which puts colour 12 at bytes 52 to
    // 54.
    EXPECT_TRUE(std::equal(light_red.begin(), light_red.end(), bytes.begin() + 16 + 3 * 12));
    ExpectRunsStayInsidePlanes(bytes);
  }
}

TEST(PictureMaker, ContactSheetShowsEachPictureUnderItsNumber) {
  ScratchDirectory scratch;
  const auto one = kPictures / "WDPLB1.EXE";
  const auto sheet = scratch.Path() / "sheet.png";
  const std::string maker = Quote(PICTURE_MAKER) + " --contact-sheet " + Quote(sheet) + " ";
  // The same picture is given twice, so both places on the sheet must pass the same pixel checks.
  const CommandResult made = RunCommand(maker + Quote(one) + " " + Quote(one));
  ASSERT_EQ(made.status, 0) << made.output;
  const DecodedPicture decoded = DecodeWith("pngtopnm", sheet);
  // Two 320x240 thumbnails side by side, each under its label; a thumbnail pixel stands for a
  // 2 x 1.46 patch of the picture.
  ASSERT_EQ(decoded.width, 16 + 2 * 336);
  // The second thumbnail starts 336 pixels further on: 320 for the first one and a 16-pixel gap.
  for (const int left : {16, 16 + 336}) {
    const int top = 16 + 36;
    // Column 250 doubles to 500, and row 60 times 350/240 is 87.5, which falls in row 87.
    EXPECT_EQ(decoded.At(left + 250, top + 60), 0) << "picture (500,87) is black";
    EXPECT_EQ(decoded.At(left + 100, top + 185), 2) << "picture (200,270) is the band's ground";
    bool label_ink = false;
    for (int y = 16; y < top; ++y) {
      for (int x = left; x < left + 16; ++x) label_ink = label_ink || decoded.At(x, y) == 14;
    }
    EXPECT_TRUE(label_ink) << "the label 1 above the thumbnail";
  }

  const auto unnamed = scratch.Path() / "picture.pcx";
  // The copy has the same contents, so only its name can make the maker refuse it.
  std::filesystem::copy_file(one, unnamed);
  EXPECT_NE(RunCommand(maker + Quote(unnamed)).status, 0) << "a name without its number";
}

}  // namespace
}  // namespace parade
