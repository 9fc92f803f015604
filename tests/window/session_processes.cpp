/*
 * Starts programs, gathers what they write and how they end, reads their traces in /proc, and
 * drives a private Xvfb display through command-line tools. Starts go through Spawn, which lays
 * the changes over this process's environment; Capture adds a pipe and is the base of Output and
 * RunTool. VirtualDisplay puts its questions and sends its keystrokes through Output with the
 * display's own environment, so one tool has ended before the next begins. A process from Start is
 * left for AwaitExit to reap.
 */
#include "tests/window/session_processes.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "shared/host/native/child_process.h"

extern char** environ;

namespace parade::testing {

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Variables named in the changes are first left out of the inherited list, so that none stands
// there with both its old and its new value. A nullopt then adds nothing, which removes the
// variable.
std::vector<std::string> EnvironmentWith(const EnvironmentChanges& changes) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    if (changes.count(name) == 0) environment.push_back(text);
  }
  for (const auto& [name, value] : changes) {
    if (value) environment.push_back(name + "=" + *value);
  }
  return environment;
}

// The pointers lead into the strings themselves, so texts must neither change nor go away while
// they are in use. The null marks the end of the list for exec.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Returns 0, which is no child's pid, when the program cannot be started. The arguments are copied
// because argv takes pointers to char that is not const; the copies need to last only until
// posix_spawnp returns.
pid_t Spawn(const std::vector<std::string>& arguments, const EnvironmentChanges& changes,
            const posix_spawn_file_actions_t* actions) {
  std::vector<std::string> argument_texts = arguments;
  std::vector<std::string> environment = EnvironmentWith(changes);
  std::vector<char*> argv = Pointers(argument_texts);
  std::vector<char*> envp = Pointers(environment);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) return 0;
  return pid;
}

std::string ReadAll(int descriptor) {
  std::string text;
  char buffer[65536];
  ssize_t count = 0;
  while ((count = read(descriptor, buffer, sizeof buffer)) > 0) {
    text.append(buffer, static_cast<std::size_t>(count));
  }
  return text;
}

// Runs a tool with the given output descriptors joined into one pipe; reads all it writes there.
ToolRun Capture(const std::vector<std::string>& arguments, const EnvironmentChanges& changes,
                std::initializer_list<int> captured, std::chrono::milliseconds timeout) {
  int pipe_ends[2];
  // Close-on-exec keeps the two pipe ends themselves out of the child, which is left with just the
  // dup2 copies: these do not take over the flag.
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const int descriptor : captured) {
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], descriptor);
  }
  const pid_t pid = Spawn(arguments, changes, &actions);
  posix_spawn_file_actions_destroy(&actions);
  // As long as this process holds a writing end, the pipe has no end of file and ReadAll would not
  // return.
  close(pipe_ends[1]);
  ToolRun run;
  // Read before waiting: a tool that has filled the pipe stands still until someone reads, and
  // would not come to its exit.
  if (pid != 0) run.output = ReadAll(pipe_ends[0]);
  close(pipe_ends[0]);
  if (pid != 0) run.status = AwaitExit(pid, timeout);
  return run;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}
}  // namespace

fs::path ProgramPath(const std::string& name) {
  return fs::path(PARADE_PROGRAM_DIRECTORY) / name;
}

pid_t Start(const std::vector<std::string>& arguments, const EnvironmentChanges& changes,
            const fs::path& errors) {
  if (errors.empty()) return Spawn(arguments, changes, nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child opens the file, as its descriptor 2; what an earlier run left in it is emptied.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const pid_t pid = Spawn(arguments, changes, &actions);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

std::string Output(const std::vector<std::string>& arguments, const EnvironmentChanges& changes) {
  const ToolRun run = Capture(arguments, changes, {STDOUT_FILENO}, 20s);
  // A nullopt status is unequal to 0 as well, so the output of a killed tool is dropped too.
  return run.status == 0 ? run.output : "";
}

ToolRun RunTool(const std::vector<std::string>& arguments, const EnvironmentChanges& changes,
                std::chrono::milliseconds timeout) {
  return Capture(arguments, changes, {STDOUT_FILENO, STDERR_FILENO}, timeout);
}

// The pid must be a child of this process that has not been reaped yet. It is polled at least
// once, even with a timeout of zero. An end by a signal counts as 128 plus its number, as in a
// shell: SIGTERM (15) gives 143.
std::optional<int> AwaitExit(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      // Reaps the killed child, which would otherwise stay as a zombie.
      waitpid(pid, nullptr, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(10ms);
  }
}

// Children inherit PARADE_ROOT, so this also finds a program whose starter has ended. The entries
// in environ are parted by null bytes and must match whole: the root /tmp/a does not find /tmp/ab.
// A process whose environ cannot be read yields no entries and is passed over.
std::vector<pid_t> SessionProcesses(const fs::path& root) {
  const std::string mark = "PARADE_ROOT=" + root.string();
  std::vector<pid_t> found;
  for (const HostProcess& process : HostProcesses()) {
    if (process.state == 'Z') continue;
    std::ifstream environment("/proc/" + std::to_string(process.pid) + "/environ",
                              std::ios::binary);
    std::string variable;
    while (std::getline(environment, variable, '\0')) {
      if (variable == mark) {
        found.push_back(process.pid);
        break;
      }
    }
  }
  return found;
}

long Sleeps(pid_t pid) {
  long total = 0;
  std::error_code error;
  // With an error code to fill, a process already gone gives an empty listing and a total of 0
  // instead of an exception.
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      // The label must stand at the start of the line, as nonvoluntary_ctxt_switches ends in the
      // same words. It is 24 characters long, and stol skips the tab after it.
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stol(line.substr(24));
    }
  }
  return total;
}

double ProcessorSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The name stands in parentheses and may itself hold spaces or parentheses, so fields are
  // counted from the last one; the 2 skips it and the space after it.
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string field;
  long user = 0;
  long system = 0;
  // After the name: state is field 3, user time field 14, system time field 15.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) user = std::stol(field);
    if (number == 15) system = std::stol(field);
  }
  // Both times are in clock ticks: 150 and 50 at 100 ticks a second make 2.0 seconds.
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool VirtualDisplay::Installed() {
  for (const char* tool :
       {"/usr/bin/Xvfb", "/usr/bin/xdotool", "/usr/bin/import", "/usr/bin/xprop"}) {
    if (access(tool, X_OK) != 0) return false;
  }
  return true;
}

VirtualDisplay::VirtualDisplay(const std::string& screen_size) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return;
  // Only the reading end closes on exec: Xvfb must inherit the writing end under the number given
  // to -displayfd.
  fcntl(pipe_ends[0], F_SETFD, FD_CLOEXEC);
  // Xvfb picks a free display itself and writes its number to the descriptor. Without
  // -noreset it resets when a test's last window closes, and a program started during the
  // reset finds no display.
  server_ = Start({"Xvfb", "-displayfd", std::to_string(pipe_ends[1]), "-screen", "0",
                   screen_size + "x24", "-nolisten", "tcp", "-noreset"});
  close(pipe_ends[1]);
  // This is also the wait for the server: it lasts until Xvfb closes the descriptor or exits.
  // Without a number name_ stays empty, and running() is false.
  const std::string number = Trimmed(ReadAll(pipe_ends[0]));
  close(pipe_ends[0]);
  if (server_ != 0 && !number.empty()) name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
  // A kill with pid 0 would signal this process's own group, the tests included.
  if (server_ == 0) return;
  kill(server_, SIGTERM);
  AwaitExit(server_, 5s);
}

EnvironmentChanges VirtualDisplay::Environment() const {
  // Without WAYLAND_DISPLAY a program is not led to the user's own Wayland desktop instead of this
  // display.
  return {{"DISPLAY", name_}, {"WAYLAND_DISPLAY", std::nullopt}};
}

std::optional<std::string> VirtualDisplay::FindWindow(const std::string& program,
                                                      std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Searches at least once, whatever the timeout. xdotool prints one window a line, and the first
  // is taken.
  do {
    const std::string found =
        Output({"xdotool", "search", "--onlyvisible", "--classname", program}, Environment());
    if (!found.empty()) return found.substr(0, found.find('\n'));
    std::this_thread::sleep_for(50ms);
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

std::string VirtualDisplay::WindowTitle(const std::string& window) const {
  return Trimmed(Output({"xdotool", "getwindowname", window}, Environment()));
}

std::optional<std::pair<int, int>> VirtualDisplay::WindowSize(const std::string& window) const {
  // "WIDTH=921" and "HEIGHT=691" among xdotool's lines.
  const std::string geometry =
      Output({"xdotool", "getwindowgeometry", "--shell", window}, Environment());
  std::istringstream lines(geometry);
  std::optional<int> width;
  std::optional<int> height;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("WIDTH=")) width = std::stoi(line.substr(6));
    if (line.starts_with("HEIGHT=")) height = std::stoi(line.substr(7));
  }
  // A failed xdotool gives empty output, so neither size is found.
  if (!width || !height) return std::nullopt;
  return std::pair{*width, *height};
}

std::string VirtualDisplay::WindowProperty(const std::string& window,
                                           const std::string& property) const {
  return Trimmed(Output({"xprop", "-id", window, property}, Environment()));
}

void VirtualDisplay::TypeText(const std::string& window, const std::string& text) const {
  // Returns when xdotool has ended, so the keys of a later call are sent after these; 20 is the
  // pause between keys in milliseconds.
  Output({"xdotool", "type", "--window", window, "--delay", "20", text}, Environment());
}

void VirtualDisplay::PressKeys(const std::string& window,
                               const std::vector<std::string>& key_names) const {
  std::vector<std::string> arguments = {"xdotool", "key", "--window", window, "--delay", "20"};
  arguments.insert(arguments.end(), key_names.begin(), key_names.end());
  Output(arguments, Environment());
}

std::optional<Screenshot> TakeScreenshot(const VirtualDisplay& display, const std::string& window) {
  const std::string image =
      Output({"import", "-window", window, "-depth", "8", "ppm:-"}, display.Environment());
  std::istringstream header(image);
  std::string magic;
  Screenshot shot;
  int maximum = 0;
  // A failed import leaves nothing to read here. A maximum of 255 means one byte a channel, which
  // the size below counts on.
  if (!(header >> magic >> shot.width >> shot.height >> maximum) || magic != "P6" ||
      maximum != 255) {
    return std::nullopt;
  }
  // A single whitespace byte parts the header from the pixels. After "P6\n921 691\n255\n" the
  // stream stands at 14, so the pixels start at 15 and take 921 * 691 * 3 = 1909233 bytes.
  const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;
  const std::size_t size = static_cast<std::size_t>(shot.width) * shot.height * 3;
  if (image.size() < start + size) return std::nullopt;
  shot.pixels.assign(image.begin() + static_cast<std::ptrdiff_t>(start),
                     image.begin() + static_cast<std::ptrdiff_t>(start + size));
  return shot;
}

}  // namespace parade::testing
