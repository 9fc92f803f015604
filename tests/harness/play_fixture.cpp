/*
 * Starts parade-play as a child process, collects its exit status and error text, and reads back
 * what the program under it logged. Play is StartPlay followed by Await; a test that has to act
 * while the harness runs calls the two itself. Runs of one fixture share errors.txt in the work
 * folder, so a run must be awaited before the next one starts and empties the file. LoggedKeys and
 * LoggedGroup read the log of harness-echo, whose first line gives the process group that
 * GroupGone checks.
 */
#include "tests/harness/play_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <fstream>
#include <sstream>

extern char** environ;

namespace parade::testing {

namespace fs = std::filesystem;

HarnessTest::HarnessTest() {
  root_.Write("parade.ini", "[parade]\npacing = fast\n");
}

fs::path HarnessTest::WriteWork(const std::string& name, const std::string& text) const {
  work_.Write(name, text);
  return work() / name;
}

pid_t HarnessTest::StartPlay(const std::vector<std::string>& options,
                             const std::vector<std::string>& program_arguments) const {
  return StartPlayOf(options, "harness-echo", program_arguments);
}

pid_t HarnessTest::StartPlayOf(const std::vector<std::string>& options, const std::string& program,
                               const std::vector<std::string>& program_arguments) const {
  std::vector<std::string> arguments = {std::string(PARADE_PROGRAM_DIRECTORY) + "/parade-play",
                                        "--root", root().string()};
  // The options come after the fixture's own --root, so a test can add a second --root behind it.
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.push_back("--");
  arguments.push_back(program);
  arguments.insert(arguments.end(), program_arguments.begin(), program_arguments.end());
  // argv points into the strings of arguments, so that vector must not change or go away before
  // the spawn. posix_spawn needs the closing null pointer.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const std::string errors = (work() / "errors.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(error, 0) << "cannot start " << argv[0];
  return pid;
}

PlayResult HarnessTest::Await(pid_t play) const {
  int status = 0;
  // A signal that arrives during the wait makes waitpid fail with EINTR; the child is still there,
  // so the wait starts again.
  while (waitpid(play, &status, 0) < 0 && errno == EINTR) {
  }
  // -1 marks a harness that was ended by a signal, as no exit status can be negative.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(work() / "errors.txt")};
}

PlayResult HarnessTest::Play(const std::vector<std::string>& options,
                             const std::vector<std::string>& program_arguments) const {
  return Await(StartPlay(options, program_arguments));
}

std::vector<std::string> HarnessTest::LoggedKeys(const std::string& log_name) const {
  std::ifstream in(work() / log_name);
  std::vector<std::string> keys;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("group ", 0) != 0) keys.push_back(line);
  }
  return keys;
}

// A log that is missing or still empty gives 0, so tests can call this in a loop until the program
// has started.
pid_t HarnessTest::LoggedGroup(const std::string& log_name) const {
  std::ifstream in(work() / log_name);
  std::string word;
  pid_t group = 0;
  in >> word >> group;
  return word == "group" ? group : 0;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool GroupGone(pid_t group) {
  // Signal 0 sends nothing and only asks whether the group exists. The check on group keeps 0 out,
  // since kill(0, 0) would ask about the caller's own group. Processes that have ended but are not
  // yet reaped still count as present.
  return group > 0 && kill(-group, 0) != 0 && errno == ESRCH;
}

}  // namespace parade::testing
