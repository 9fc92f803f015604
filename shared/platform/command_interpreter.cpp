#include "shared/platform/command_interpreter.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "shared/platform/dos_path.h"
#include "shared/platform/failure.h"
#include "shared/platform/host_io.h"

extern char** environ;

namespace parade {
namespace {

// What the interpreter itself prints ends its lines with "\n", as every text on this host does.
constexpr std::string_view kBadCommand = "Bad command or file name\n";

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& character : lower) {
    if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
  }
  return lower;
}

bool IsBlank(char character) {
  return character == ' ' || character == '\t';
}

struct CommandLine {
  std::vector<std::string> words;
  std::optional<std::string> redirection;  // the text after '>', when there is one
};

// Words are separated by blanks; '>' starts a redirection target wherever it stands, and the
// target is the rest of that word or, when nothing follows the '>', the next word. A later
// redirection replaces an earlier one, as in COMMAND.COM.
CommandLine Split(std::string_view text) {
  CommandLine line;
  bool target_next = false;
  std::size_t position = 0;
  while (position < text.size()) {
    while (position < text.size() && IsBlank(text[position])) ++position;
    const std::size_t start = position;
    while (position < text.size() && !IsBlank(text[position])) ++position;
    std::string_view word = text.substr(start, position - start);
    if (word.empty()) break;
    if (target_next) {
      line.redirection = std::string(word);
      target_next = false;
      continue;
    }
    const std::size_t arrow = word.find('>');
    if (arrow == std::string_view::npos) {
      line.words.emplace_back(word);
      continue;
    }
    if (arrow > 0) line.words.emplace_back(word.substr(0, arrow));
    const std::string_view target = word.substr(arrow + 1);
    if (target.empty()) {
      target_next = true;
    } else {
      line.redirection = std::string(target);
    }
  }
  if (target_next) line.redirection = std::string();
  return line;
}

// Opens the redirection target for writing; "NUL" in any case is the null device.
int OpenRedirection(const std::filesystem::path& root, const std::string& target) {
  int descriptor = -1;
  if (DosUpperCase(target) == "NUL") {
    descriptor = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) FailFromErrno();
  } else {
    descriptor = OpenRegularFileBeneath(root, MapDosPathInRoot(root, target),
                                        O_WRONLY | O_CREAT | O_TRUNC, 0666);
  }
  if (descriptor <= STDERR_FILENO) {
    // Standard output was closed; keep the target clear of the numbers the child gets.
    const int moved = fcntl(descriptor, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(descriptor);
    if (moved < 0) FailFromErrno();
    descriptor = moved;
  }
  return descriptor;
}

// TYPE shows this much of a file at most, so that no file can fill the memory.
constexpr std::size_t kLongestTypedFile = 64 * 1024;

// The text TYPE shows of a file in the root, or nothing when there is no such file to show.
std::optional<std::string> TypedText(const std::filesystem::path& root, std::string_view path) {
  try {
    const Descriptor file(OpenRegularFileBeneath(root, MapDosPathInRoot(root, path), O_RDONLY));
    return ReadAtMost(file.get(), kLongestTypedFile);
  } catch (const PlatformFailure&) {
    // Outside the root, a folder, a FIFO or unreadable: to TYPE, a file that is not there.
    return std::nullopt;
  }
}

// A program name may be a plain name with an optional ".EXE": nothing that could reach
// another folder or a file that is not one of ours.
std::optional<std::string> PlainProgramName(std::string_view word) {
  const std::size_t separator = word.find_last_of("\\:");
  std::string_view name = separator == std::string_view::npos ? word : word.substr(separator + 1);
  if (name.size() > 4 && DosUpperCase(name.substr(name.size() - 4)) == ".EXE") {
    name.remove_suffix(4);
  }
  if (name.empty()) return std::nullopt;
  for (const char character : name) {
    const bool allowed =
        (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
        (character >= '0' && character <= '9') || character == '-' || character == '_';
    if (!allowed) return std::nullopt;
  }
  return std::string(name);
}

bool IsProgram(const std::filesystem::path& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

// The program in directory called name or name.EXE in any case. The usual spellings cost a
// stat each; only when none is there is the folder listed.
std::optional<std::filesystem::path> FindIn(const std::filesystem::path& directory,
                                            const std::string& name) {
  if (directory.empty()) return std::nullopt;
  const std::string upper = DosUpperCase(name);
  for (const std::string& spelling :
       {name, upper, Lower(name), name + ".EXE", upper + ".EXE", Lower(name) + ".exe"}) {
    std::filesystem::path candidate = directory / spelling;
    if (IsProgram(candidate)) return candidate;
  }
  std::error_code error;
  std::filesystem::directory_iterator entries(directory, error);
  if (error) return std::nullopt;
  std::optional<std::filesystem::path> found;
  for (const auto& entry : entries) {
    const std::string entry_name = DosUpperCase(entry.path().filename().string());
    if ((entry_name == upper || entry_name == upper + ".EXE") && IsProgram(entry.path()) &&
        (!found || entry.path() < *found)) {
      found = entry.path();
    }
  }
  return found;
}

void WaitFor(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) FailFromErrno();
  }
}

}  // namespace

CommandInterpreter::CommandInterpreter(std::filesystem::path root,
                                       std::filesystem::path program_directory,
                                       std::function<void(std::string_view)> screen_output)
    : root_(std::move(root)),
      program_directory_(std::move(program_directory)),
      screen_output_(std::move(screen_output)) {}

void CommandInterpreter::Run(std::string_view command_line) {
  const CommandLine line = Split(command_line);
  std::optional<Descriptor> redirection;
  if (line.redirection) {
    if (line.redirection->empty()) {
      screen_output_("Syntax error\n");
      return;
    }
    redirection.emplace(OpenRedirection(root_, *line.redirection));
  }
  const auto say = [&](std::string_view text) {
    if (redirection) {
      WriteAll(redirection->get(), text);
    } else {
      screen_output_(text);
    }
  };
  if (line.words.empty()) return;

  if (DosUpperCase(line.words[0]) == "TYPE") {
    if (line.words.size() < 2) {
      say("Required parameter missing\n");
      return;
    }
    const std::optional<std::string> contents = TypedText(root_, line.words[1]);
    say(contents ? *contents : "File not found - " + DosUpperCase(line.words[1]) + "\n");
    return;
  }

  const std::optional<std::string> name = PlainProgramName(line.words[0]);
  std::optional<std::filesystem::path> program;
  if (name) program = FindIn(program_directory_, *name);
  if (name && !program) program = FindIn(root_, *name);
  if (!program) {
    say(kBadCommand);
    return;
  }

  std::vector<std::string> arguments = line.words;
  arguments[0] = program->string();
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  if (const int error = posix_spawn_file_actions_init(&actions); error != 0) {
    Fail(FailureNumberFromErrno(error));
  }
  int error = 0;
  if (redirection) {
    error = posix_spawn_file_actions_adddup2(&actions, redirection->get(), STDOUT_FILENO);
  }
  // The program starts with no signal blocked, whatever this program's threads block.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t no_signals;
  sigemptyset(&no_signals);
  posix_spawnattr_setsigmask(&attributes, &no_signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t child = -1;
  if (error == 0) {
    error = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error == ENOENT) {
    say(kBadCommand);  // gone between the look-up and the start
    return;
  }
  if (error != 0) Fail(FailureNumberFromErrno(error));
  WaitFor(child);
}

}  // namespace parade
