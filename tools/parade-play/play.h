#pragma once

#include <filesystem>

#include "tools/parade-play/options.h"

namespace parade {

// Exit statuses of parade-play.
inline constexpr int kPlayFinished = 0;
inline constexpr int kPlayStepsLeft = 1;
inline constexpr int kPlayCannotRun = 2;
inline constexpr int kPlayTimedOut = 3;
inline constexpr int kPlayInterrupted = 130;

// Runs the program of the options in a fresh console and follows the script; returns the
// exit status. program_directory is where parade-play and the other programs lie.
int Play(const PlayOptions& options, const std::filesystem::path& program_directory);

}  // namespace parade
