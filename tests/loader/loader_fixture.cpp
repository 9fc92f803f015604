/*
 * Runs the picture loader inside the test process on a console whose display memory is known byte
 * for byte. SetUp fills that memory with a pattern, Run calls the loader, and WithPicture works
 * out what should be there afterwards. The expected memory is built from a copy of the memory
 * before the run, so a test must take it before calling Run. SameMemory then also catches bytes
 * written outside the picture.
 */
#include "tests/loader/loader_fixture.h"

#include <cstdio>

#include "loader/picture_loader.h"

namespace parade::testing {

DisplayMemory MemoryOf(const Console& console) {
  DisplayMemory memory;
  for (std::size_t plane = 0; plane < 4; ++plane) {
    const std::span<const std::uint8_t> bytes = console.Plane(static_cast<int>(plane));
    memory[plane].assign(bytes.begin(), bytes.end());
  }
  return memory;
}

void WriteMemory(Platform& platform, const DisplayMemory& memory) {
  for (std::size_t offset = 0; offset < kPlaneBytes; ++offset) {
    const std::uint8_t bytes[4] = {memory[0][offset], memory[1][offset], memory[2][offset],
                                   memory[3][offset]};
    platform.WritePlaneBytes(static_cast<std::uint16_t>(offset), bytes);
  }
}

DisplayMemory WithPicture(DisplayMemory memory, const Placement& placement) {
  // Inverting flips the bit in all four planes, so colour 5 becomes 10.
  const std::uint8_t mask = placement.inverted ? 0xFF : 0x00;
  for (int row = placement.first_row; row <= placement.last_row; ++row) {
    for (int column = placement.first_column; column <= placement.last_column; ++column) {
      // The cast does the wrapping: from destination 65520, the second row starts at 65600, which
      // becomes 64.
      const auto offset =
          static_cast<std::uint16_t>(placement.destination + 80 * (row - placement.first_row) +
                                     (column - placement.first_column));
      for (int plane = 0; plane < 4; ++plane) {
        memory[static_cast<std::size_t>(plane)][offset] =
            static_cast<std::uint8_t>(PictureByte(row, plane, column) ^ mask);
      }
    }
  }
  return memory;
}

::testing::AssertionResult SameMemory(const DisplayMemory& actual, const DisplayMemory& expected) {
  for (std::size_t plane = 0; plane < 4; ++plane) {
    for (std::size_t offset = 0; offset < kPlaneBytes; ++offset) {
      if (actual[plane][offset] != expected[plane][offset]) {
        // Stops at the first difference, plane by plane; offset 165 is reported as row 2, byte
        // column 5.
        return ::testing::AssertionFailure()
               << "plane " << plane << " offset " << offset << " (row " << offset / 80
               << ", byte column " << offset % 80 << "): " << int{actual[plane][offset]}
               << " instead of " << int{expected[plane][offset]};
      }
    }
  }
  return ::testing::AssertionSuccess();
}

void LoaderTest::SetUp() {
  // The mode is set first, so that the pattern stands whatever a mode change does to the memory.
  platform_->SetVideoMode(kGraphicsMode);
  DisplayMemory pattern;
  for (std::size_t plane = 0; plane < 4; ++plane) {
    for (std::size_t offset = 0; offset < kPlaneBytes; ++offset) {
      // Neighbouring offsets differ by 7 and neighbouring planes by 59, modulo 256, so a byte that
      // lands one place or one plane off shows. Offset 0 holds 3, 62, 121 and 180.
      pattern[plane].push_back(static_cast<std::uint8_t>(offset * 7 + plane * 59 + 3));
    }
  }
  WriteMemory(*platform_, pattern);
}

LoaderTest::Result LoaderTest::Run(std::vector<std::string> arguments) {
  std::vector<char*> words;
  // The pointers lead into the strings of arguments, which must therefore stay unchanged in size
  // until the loader returns.
  for (std::string& argument : arguments) words.push_back(argument.data());
  ::testing::internal::CaptureStdout();
  const int status = RunPictureLoader(*platform_, words);
  std::fflush(stdout);
  return {status, ::testing::internal::GetCapturedStdout()};
}

std::filesystem::path LoaderTest::WritePicture(const PcxFixture& picture, const std::string& name) {
  const std::filesystem::path file = root() / "pictures" / name;
  picture.Write(file);
  return file;
}

DisplayMemory LoaderTest::Memory() const {
  return MemoryOf(*console_);
}

std::vector<std::uint8_t> LoaderTest::Palette() const {
  const ShownScreen shown = console_->Shown();
  // Sixteen entries of three bytes lie one after another, hence 48. The pointer leads into shown,
  // which has to outlive the copy.
  const std::uint8_t* first = &shown.palette[0][0];
  return std::vector<std::uint8_t>(first, first + 48);
}

}  // namespace parade::testing
