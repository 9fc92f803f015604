// Pictures written by another PCX encoder (netpbm's ppmtopcx), loaded by WDPL0 under the harness.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "shared/png/indexed_png.h"
#include "tests/support/platform_fixture.h"

namespace parade::testing {
namespace {

// ppmtopcx's standard palette: the EGA colours, but colour 6 is (170, 170, 0), not brown.
constexpr std::uint8_t kStandardPalette[16][3] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},  {170, 0, 0},   {170, 0, 170},
    {170, 170, 0}, {170, 170, 170}, {85, 85, 85},   {85, 85, 255},  {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255}};

// Colour numbers of a 640x350 picture: noise, with bands of wide stripes for long runs.
std::vector<std::uint8_t> RandomColours(unsigned start_value) {
  std::mt19937 random(start_value);
  std::uniform_int_distribution<int> colour(0, 15);
  std::vector<std::uint8_t> colours(640 * 350);
  for (int y = 0; y < 350; ++y) {
    const bool striped = (y / 50) % 2 == 1;
    int stripe_colour = colour(random);
    for (int x = 0; x < 640; ++x) {
      if (striped && x % 200 == 0) stripe_colour = colour(random);
      colours[static_cast<std::size_t>(640 * y + x)] =
          static_cast<std::uint8_t>(striped ? stripe_colour : colour(random));
    }
  }
  return colours;
}

void WritePpm(const std::filesystem::path& file, const std::vector<std::uint8_t>& colours) {
  std::ofstream out(file, std::ios::binary);
  out << "P6\n640 350\n255\n";
  for (const std::uint8_t colour : colours) {
    out.write(reinterpret_cast<const char*>(kStandardPalette[colour]), 3);
  }
}

int Shell(const std::string& command) {
  return std::system(command.c_str());
}

class InteroperabilityTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(InteroperabilityTest, PageZeroEqualsTheSourcePixelForPixel) {
  const TemporaryRoot root;
  const std::vector<std::uint8_t> colours = RandomColours(GetParam());
  const std::filesystem::path ppm = root.path() / "random.ppm";
  const std::filesystem::path picture = root.path() / "pictures" / "RANDOM.EXE";
  WritePpm(ppm, colours);
  ASSERT_EQ(Shell("ppmtopcx -stdpalette -planes=4 '" + ppm.string() + "' > '" + picture.string() +
                  "' 2>/dev/null"),
            0);

  // Should the encoder write another vertical resolution, the loader asks; answer yes.
  const std::string header = root.Read("pictures/RANDOM.EXE");
  ASSERT_GE(header.size(), 128u);
  const int resolution =
      static_cast<std::uint8_t>(header[14]) | static_cast<std::uint8_t>(header[15]) << 8;
  const std::filesystem::path script = root.path() / "answer.txt";
  root.Write("answer.txt", resolution == 350 ? "" : "key j\n");

  const std::filesystem::path dump = root.path() / "dump";
  ASSERT_EQ(
      Shell(std::string(PARADE_PROGRAM_DIRECTORY) + "/parade-play --root '" + root.path().string() +
            "' --time '2026-01-01 10:00:00' --script '" + script.string() + "' --end-dump '" +
            dump.string() + "' -- WDPL0 'C:\\Parade\\pictures\\RANDOM.EXE' NP NS 0 >/dev/null"),
      0);

  // A page of another size or kind does not read.
  ScreenImage page{};
  ASSERT_NO_THROW(page = ReadIndexedPng(dump / "page0.png"));
  for (std::size_t index = 0; index < colours.size(); ++index) {
    ASSERT_EQ(int{page[index]}, int{colours[index]})
        << "pixel (" << index % 640 << ", " << index / 640 << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(RandomPictures, InteroperabilityTest, ::testing::Values(1u, 2u));

}  // namespace
}  // namespace parade::testing
