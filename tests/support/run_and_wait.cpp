/*
 * Starts child programs with their output sent to files and collects their exit statuses. The
 * number from StartAndGoOn goes to AwaitExit once, and RunAndWait joins the two; a failed start
 * passes through both as -1.
 */
#include "tests/support/run_and_wait.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace parade::testing {

int StartAndGoOn(std::vector<std::string> arguments, const std::filesystem::path& output,
                 const std::filesystem::path& error_output) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Truncating matters when a file is reused: the rest of a longer earlier output would otherwise
  // remain.
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, error_output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t child = -1;
  const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error != 0 ? -1 : child;
}

int AwaitExit(int process) {
  // waitpid would take -1 to mean whichever child ends first.
  if (process < 0) return -1;
  int status = 0;
  while (waitpid(process, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit status and gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunAndWait(std::vector<std::string> arguments, const std::filesystem::path& output,
               const std::filesystem::path& error_output) {
  return AwaitExit(StartAndGoOn(std::move(arguments), output, error_output));
}

}  // namespace parade::testing
