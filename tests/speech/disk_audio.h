#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace parade::testing {

// What SDL's disk audio driver (SDL_AUDIODRIVER=disk) wrote to its file: the samples a sound
// card would have played, in real time, 16-bit mono as the devices here are opened. A device
// opened anew starts the file anew.
class DiskAudio {
 public:
  explicit DiskAudio(std::filesystem::path file) : file_(std::move(file)) {}
  const std::filesystem::path& file() const { return file_; }

  std::vector<std::int16_t> Played() const;
  // Whether anything louder than a whisper was played after sample `from`.
  bool LoudAfter(std::size_t from) const;
  // Waits up to the timeout for that.
  bool HeardAfter(std::size_t from, std::chrono::milliseconds timeout) const;

 private:
  std::filesystem::path file_;
};

}  // namespace parade::testing
