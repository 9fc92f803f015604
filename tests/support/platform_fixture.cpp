/*
 * Builds the throwaway folder and in-process console that tests work on, and reads and writes
 * display memory by pixel. The start time goes through LocalMicroseconds into the console's
 * virtual clock, and the platform is then built over that console and the root folder. PagePixel
 * and WritePage share one layout: four planes, eight pixels to a byte.
 */
#include "tests/support/platform_fixture.h"

#include <unistd.h>

#include <ctime>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "shared/host/native/native_launcher.h"

namespace parade::testing {

namespace fs = std::filesystem;

TemporaryRoot::TemporaryRoot() : TemporaryRoot(fs::temp_directory_path()) {}

TemporaryRoot::TemporaryRoot(const fs::path& parent) {
  std::string pattern = (parent / "parade-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs a writable string.
  path_ = fs::path(mkdtemp(pattern.data())) / "Parade";
  fs::create_directories(path_ / "data");
  fs::create_directories(path_ / "pictures");
}

TemporaryRoot::~TemporaryRoot() {
  std::error_code ignored;
  // Parade lies inside the folder mkdtemp made, so the parent goes too. The error_code keeps a
  // failed removal from throwing out of the destructor.
  fs::remove_all(path_.parent_path(), ignored);
}

std::string TemporaryRoot::Read(const fs::path& relative) const {
  std::ifstream in(path_ / relative, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void TemporaryRoot::Write(const fs::path& relative, const std::string& bytes) const {
  fs::create_directories((path_ / relative).parent_path());
  std::ofstream(path_ / relative, std::ios::binary) << bytes;
}

std::int64_t LocalMicroseconds(const std::string& date_time) {
  std::tm local{};
  std::istringstream(date_time) >> std::get_time(&local, "%Y-%m-%d %H:%M:%S");
  // With -1 mktime finds out itself whether summer time applies; the 0 from the initialiser would
  // mean winter time.
  local.tm_isdst = -1;
  return std::int64_t{std::mktime(&local)} * 1000000;
}

PlatformTest::PlatformTest(const std::string& start_time) {
  ConsoleOptions options;
  options.virtual_clock = true;
  options.start_time_us = LocalMicroseconds(start_time);
  options.fast_pacing = true;
  console_ = Console::CreateInProcess(options);
  platform_ = std::make_unique<Platform>(
      *console_, NativeHost(root_.path(), PARADE_PROGRAM_DIRECTORY, Settings{}), "test");
}

int PagePixel(const Console& console, int page, int x, int y) {
  // For x = 10 and y = 2 this is byte 2 * kBytesPerRow + 1 of the page, and the mask below is 0x80
  // >> 2 = 0x20.
  const auto offset = static_cast<std::uint16_t>(kPageOffset[page] + y * kBytesPerRow + x / 8);
  const int bit = 0x80 >> (x & 7);
  int colour = 0;
  for (int plane = 0; plane < 4; ++plane) {
    if (console.Plane(plane)[offset] & bit) colour |= 1 << plane;
  }
  return colour;
}

void WritePage(Platform& platform, int page, const ScreenImage& image) {
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int column = 0; column < kBytesPerRow; ++column) {
      std::uint8_t bytes[4] = {};
      for (int bit = 0; bit < 8; ++bit) {
        const int colour = image[static_cast<std::size_t>(y * kScreenWidth + column * 8 + bit)];
        for (int plane = 0; plane < 4; ++plane) {
          // Plane N holds bit N of the colour: colour 5 at bit 3 sets 0x10 in bytes[0] and
          // bytes[2].
          if (colour & (1 << plane)) bytes[plane] |= static_cast<std::uint8_t>(0x80 >> bit);
        }
      }
      platform.WritePlaneBytes(
          static_cast<std::uint16_t>(kPageOffset[page] + y * kBytesPerRow + column), bytes);
    }
  }
}

}  // namespace parade::testing
