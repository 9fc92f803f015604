#include "shared/machine/command_interpreter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "shared/machine/dos_path.h"
#include "shared/machine/failure.h"
#include "shared/machine/file_io.h"

namespace parade {
namespace {

// What the interpreter itself prints ends its lines with "\n", as every text on this host does.
constexpr std::string_view kBadCommand = "Bad command or file name\n";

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

}  // namespace

CommandInterpreter::CommandInterpreter(std::filesystem::path root, Launcher& launcher,
                                       int standard_output,
                                       std::function<void(std::string_view)> screen_output)
    : root_(std::move(root)),
      launcher_(launcher),
      standard_output_(standard_output),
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
  const std::vector<std::string> arguments(line.words.begin() + 1, line.words.end());
  if (!name ||
      !launcher_.Launch(*name, arguments, redirection ? redirection->get() : standard_output_)) {
    say(kBadCommand);
  }
}

}  // namespace parade
