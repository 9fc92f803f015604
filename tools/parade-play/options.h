#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace parade {

// What parade-play is asked to do.
struct PlayOptions {
  bool help = false;
  std::filesystem::path root;
  std::optional<std::int64_t> start_time_us;  // --time, local time in microseconds
  std::optional<std::filesystem::path> script;
  std::optional<int> game_setup_pupil;
  std::optional<std::filesystem::path> end_dump;
  std::optional<std::filesystem::path> speech;  // --speech: every utterance, a line each
  double timeout_seconds = 60;
  bool window = false;
  std::vector<std::string> program;  // PROGRAM and its arguments
};

// A command line parade-play cannot follow, in words for the user.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

PlayOptions ParseOptions(std::span<char* const> arguments);
std::string UsageText();

// "YYYY-MM-DD HH:MM:SS" as local time in microseconds since the epoch.
std::int64_t ParseLocalTime(std::string_view text);
// A pupil number 1..34.
int ParsePupil(std::string_view text);

}  // namespace parade
