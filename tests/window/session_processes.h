#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace parade::testing {

// The programs and tools the window tests run, as a user would from a terminal.
std::filesystem::path ProgramPath(const std::string& name);

// Environment changes for a started process: a value, or nullopt to remove the variable.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

// Its error output goes to errors when one is named.
pid_t Start(const std::vector<std::string>& arguments, const EnvironmentChanges& changes = {},
            const std::filesystem::path& errors = {});
// Runs a tool to its end and returns its standard output; empty when it fails.
std::string Output(const std::vector<std::string>& arguments, const EnvironmentChanges& changes);
// How a tool ended (nullopt: killed when it ran past the timeout) and all it wrote, standard
// output and error together, for a test to show.
struct ToolRun {
  std::optional<int> status;
  std::string output;
};
ToolRun RunTool(const std::vector<std::string>& arguments, const EnvironmentChanges& changes,
                std::chrono::milliseconds timeout);
// The exit status once the process has ended, nullopt if it still runs after the timeout
// (it is then killed).
std::optional<int> AwaitExit(pid_t pid, std::chrono::milliseconds timeout);

// Every process, not yet ended, whose environment names this root: what a session left.
std::vector<pid_t> SessionProcesses(const std::filesystem::path& root);
// Processor time used so far, in seconds.
double ProcessorSeconds(pid_t pid);
// Times the process's threads have gone to sleep so far, all threads together: each is a
// wake-up after it.
long Sleeps(pid_t pid);

// A virtual X display of its own, for as long as the object lives, with a screen of the given
// size ("1366x768").
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::string& screen_size = "1280x1024");
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  static bool Installed();
  bool running() const { return !name_.empty(); }
  const std::string& name() const { return name_; }  // ":N"
  // The X tools' environment: this display and nothing else.
  EnvironmentChanges Environment() const;

  // The first window of the program, waiting for it to appear.
  std::optional<std::string> FindWindow(const std::string& program,
                                        std::chrono::milliseconds timeout) const;
  std::string WindowTitle(const std::string& window) const;
  // Width and height of the window's inside, as the window manager sees them.
  std::optional<std::pair<int, int>> WindowSize(const std::string& window) const;
  // xprop's line for one property, its type included: `WM_NAME(STRING) = "..."`.
  std::string WindowProperty(const std::string& window, const std::string& property) const;
  void TypeText(const std::string& window, const std::string& text) const;
  void PressKeys(const std::string& window, const std::vector<std::string>& key_names) const;

 private:
  pid_t server_ = 0;
  std::string name_;
};

// A screenshot as red, green, blue bytes, row after row.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> pixels;
  const unsigned char* At(int x, int y) const {
    return &pixels[static_cast<std::size_t>((y * width + x) * 3)];
  }
};
std::optional<Screenshot> TakeScreenshot(const VirtualDisplay& display, const std::string& window);

}  // namespace parade::testing
