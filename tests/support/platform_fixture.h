#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "shared/machine/platform.h"
#include "shared/machine/screen_image.h"

namespace parade::testing {

// A fresh root, with data/ and pictures/, removed afterwards: the folder Parade in a
// temporary folder of its own, as a teacher's root is ~/Parade.
class TemporaryRoot {
 public:
  // In the temporary folder, or in the folder given.
  TemporaryRoot();
  explicit TemporaryRoot(const std::filesystem::path& parent);
  ~TemporaryRoot();
  const std::filesystem::path& path() const { return path_; }
  std::string Read(const std::filesystem::path& relative) const;
  void Write(const std::filesystem::path& relative, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

// An in-process console on a virtual clock and a platform over a temporary root.
class PlatformTest : public ::testing::Test {
 protected:
  explicit PlatformTest(const std::string& start_time = "2026-12-22 10:00:00");

  TemporaryRoot root_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Platform> platform_;
};

// Local time "YYYY-MM-DD HH:MM:SS" in microseconds since the epoch.
std::int64_t LocalMicroseconds(const std::string& date_time);

// Pixel colour of a page, read straight from display memory.
int PagePixel(const Console& console, int page, int x, int y);
// Writes a whole screen image into a page of display memory.
void WritePage(Platform& platform, int page, const ScreenImage& image);

}  // namespace parade::testing
