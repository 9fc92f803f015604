/*
 * Judges from the audio driver's output file whether sound was played. Each check reads the file
 * afresh through Played, so HeardAfter can poll it while the device still writes; a file that
 * cannot be opened counts as silence.
 */
#include "tests/speech/disk_audio.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

namespace parade::testing {

std::vector<std::int16_t> DiskAudio::Played() const {
  std::ifstream in(file_, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

bool DiskAudio::LoudAfter(std::size_t from) const {
  const std::vector<std::int16_t> played = Played();
  // Fewer samples than `from` means a newly opened device restarted the file, so the search begins
  // at 0.
  for (std::size_t i = played.size() < from ? 0 : from; i < played.size(); ++i) {
    if (std::abs(played[i]) > 1000) return true;
  }
  return false;
}

bool DiskAudio::HeardAfter(std::size_t from, std::chrono::milliseconds timeout) const {
  using namespace std::chrono_literals;
  for (auto waited = 0ms; waited < timeout; waited += 50ms) {
    if (LoudAfter(from)) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

}  // namespace parade::testing
