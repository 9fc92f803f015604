/*
 * Turns the command line into options and hands them to Play, whose result becomes the exit
 * status. A usage error goes to stderr and help to stdout, and neither of them starts a run.
 */
#include <cstdio>
#include <span>

#include "shared/host/native/program_directory.h"
#include "tools/parade-play/options.h"
#include "tools/parade-play/play.h"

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
  return parade::Play(options, parade::ProgramDirectory(argv[0]));
}
