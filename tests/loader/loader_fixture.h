#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/machine/platform.h"
#include "tests/loader/pcx_fixture.h"
#include "tests/support/platform_fixture.h"

namespace parade::testing {

// The four planes of display memory, 64 KiB each.
using DisplayMemory = std::array<std::vector<std::uint8_t>, 4>;

// A window of the test picture as it should land: picture rows and byte columns, both ends
// included, the display offset of its top-left byte, and whether it is inverted.
struct Placement {
  int first_row;
  int last_row;
  int first_column;
  int last_column;
  std::uint16_t destination;
  bool inverted;
};

// Display memory as it is now, and written whole through the platform.
DisplayMemory MemoryOf(const Console& console);
void WriteMemory(Platform& platform, const DisplayMemory& memory);

// Writes the placement of the test picture into a copy of memory, offsets wrapping at 64 KiB.
DisplayMemory WithPicture(DisplayMemory memory, const Placement& placement);

// Equal, or the first offset and plane where they differ.
::testing::AssertionResult SameMemory(const DisplayMemory& actual, const DisplayMemory& expected);

// An in-process console whose display memory holds a pattern (so that every byte the loader
// writes shows), in graphics mode, and the loader run in place.
class LoaderTest : public PlatformTest {
 protected:
  struct Result {
    int status;
    std::string output;
  };

  void SetUp() override;

  Result Run(std::vector<std::string> arguments);
  std::filesystem::path WritePicture(const PcxFixture& picture, const std::string& name = "T.PCX");
  DisplayMemory Memory() const;
  // The 16 palette entries as red, green, blue.
  std::vector<std::uint8_t> Palette() const;
  Console& console() { return *console_; }
  const std::filesystem::path& root() const { return root_.path(); }
};

}  // namespace parade::testing
