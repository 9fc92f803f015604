// Run-length decoding of lines, with runs carried from one line to the next.
#include <gtest/gtest.h>

#include <vector>

#include "shared/pcx/line_decoder.h"
#include "tests/loader/loader_fixture.h"

namespace parade::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Literals(std::uint8_t first, std::size_t count) {
  Bytes bytes;
  for (std::size_t index = 0; index < count; ++index) {
    bytes.push_back(static_cast<std::uint8_t>(first + index));
  }
  return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

struct DecodedLine {
  bool complete;
  Bytes buffer;  // the whole line buffer, 2 x L bytes, after the line
  std::uint16_t carry;
};

struct DecoderCase {
  const char* name;
  std::size_t line_length;
  Bytes data;
  std::vector<DecodedLine> lines;
};

const DecoderCase kDecoderCases[] = {
    // A run of 20 that starts 5 bytes before the end: 5 finish the line, 15 begin the next.
    {"RunCarriedIntoTheNextLine",
     40,
     Join({Literals(1, 35), {0xD4, 0x5A}, Literals(0x40, 25)}),
     {{true, Join({Literals(1, 35), Bytes(20, 0x5A), Bytes(25, 0)}), 15},
      {true, Join({Bytes(15, 0x5A), Literals(0x40, 25), Bytes(15, 0x5A), Bytes(25, 0)}), 0}}},
    // Long enough for the decoder's wide stores: a long run, a count of zero and a run of one
    // inside the line, and a run carried into the next.
    {"LongLinesOfLiteralsAndRuns",
     100,
     Join({Literals(1, 40),
           {0xE3, 0x55, 0xC0, 0x99, 0xC1, 0xC7},
           Literals(0x10, 10),
           {0xD4, 0x66},
           Literals(0x20, 94)}),
     {{true,
       Join({Literals(1, 40),
             Bytes(35, 0x55),
             {0xC7},
             Literals(0x10, 10),
             Bytes(20, 0x66),
             Bytes(94, 0)}),
       6},
      {true, Join({Bytes(6, 0x66), Literals(0x20, 94), Bytes(6, 0x66), Bytes(94, 0)}), 0}}},
    {"CountZeroConsumesItsByteAndWritesNothing",
     4,
     {0xC0, 0x77, 1, 2, 3, 4},
     {{true, {1, 2, 3, 4, 0, 0, 0, 0}, 0}}},
    {"HighByteValuesComeAsRunsOfOne",
     4,
     {0xC1, 0xFE, 0xC1, 0xC0, 0xC2, 0x33},
     {{true, {0xFE, 0xC0, 0x33, 0x33, 0, 0, 0, 0}, 0}}},
    {"FileEndingInALineFailsIt", 4, {1, 2}, {{false, {1, 2, 0, 0, 0, 0, 0, 0}, 0}}},
    {"FileEndingAfterARunCountFailsTheLine", 4, {1, 0xC3}, {{false, {1, 0, 0, 0, 0, 0, 0, 0}, 0}}},
    // A run longer than the whole buffer: what falls past it is dropped, the carry counted on.
    {"RunLongerThanTheBuffer",
     4,
     {0xFF, 0x12},
     {{true, Bytes(8, 0x12), 59}, {true, Bytes(8, 0x12), 55}}},
};

class DecoderTest : public ::testing::TestWithParam<DecoderCase> {};

TEST_P(DecoderTest, DecodesLineAfterLine) {
  const DecoderCase& decoder_case = GetParam();
  const TemporaryRoot root;
  root.Write("LINES.PCX", std::string(decoder_case.data.begin(), decoder_case.data.end()));
  const std::unique_ptr<InputFile> file = InputFile::Open(root.path() / "LINES.PCX");
  ASSERT_NE(file, nullptr);
  InputFile& picture = *file;
  LineBuffer line{decoder_case.line_length, 2 * decoder_case.line_length,
                  Bytes(2 * decoder_case.line_length, 0)};
  RunCarry carry;
  for (std::size_t index = 0; index < decoder_case.lines.size(); ++index) {
    SCOPED_TRACE("line " + std::to_string(index));
    const DecodedLine& expected = decoder_case.lines[index];
    EXPECT_EQ(DecodeLine(picture, line, carry), expected.complete);
    EXPECT_EQ(line.bytes, expected.buffer);
    if (expected.complete) {
      EXPECT_EQ(carry.count, expected.carry);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, DecoderTest, ::testing::ValuesIn(kDecoderCases),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

using ShortLineTest = LoaderTest;

// Plane k is taken at 80 k whatever the line length; past the line buffer that is zero.
TEST_F(ShortLineTest, PlaneBytesAreTakenAt80PerPlane) {
  PcxFixture picture;
  picture.bytes_per_line = 2;  // L = 8, a buffer of 16 bytes
  picture.data = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::string file = WritePicture(picture).string();
  DisplayMemory expected = Memory();
  for (std::size_t plane = 0; plane < 4; ++plane) {
    expected[plane][0] = plane == 0 ? 1 : 0;
    expected[plane][1] = plane == 0 ? 2 : 0;
  }

  const Result result = Run({file, "NP", "NS", "0", "0", "0", "15", "0"});

  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(SameMemory(Memory(), expected));
}

}  // namespace
}  // namespace parade::testing
