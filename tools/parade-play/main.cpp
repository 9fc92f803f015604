#include <cstdio>
#include <filesystem>
#include <span>
#include <system_error>

#include "tools/parade-play/options.h"
#include "tools/parade-play/play.h"

namespace {

std::filesystem::path ProgramDirectory(const char* argv0) {
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) executable = std::filesystem::absolute(argv0);
  return executable.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  parade::PlayOptions options;
  try {
    options = parade::ParseOptions(std::span<char* const>(argv + 1, argv + argc));
  } catch (const parade::UsageError& error) {
    std::fprintf(stderr, "parade-play: %s\nTry parade-play --help.\n", error.what());
    return parade::kPlayCannotRun;
  }
  if (options.help) {
    std::fputs(parade::UsageText().c_str(), stdout);
    return parade::kPlayFinished;
  }
  return parade::Play(options, ProgramDirectory(argv[0]));
}
