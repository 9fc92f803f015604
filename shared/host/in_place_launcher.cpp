/*
 * Looks a program up by its upper-case name and runs it inside this process, on the shared console
 * but with a Platform of its own. The list running_ works as a stack: a program started by another
 * one sits on top until it returns.
 */
#include "shared/host/in_place_launcher.h"

#include <algorithm>
#include <utility>

#include "shared/machine/dos_path.h"

namespace parade {

int InPlaceProgram::Run(Platform& platform, std::span<char* const> arguments) const {
  if (run_ != nullptr) return run_(platform, arguments);
  body_(platform, arguments);
  return 0;
}

InPlaceLauncher::InPlaceLauncher(Console& console, std::filesystem::path root,
                                 std::filesystem::path program_directory, Settings settings,
                                 std::span<const InPlaceProgram> programs)
    : console_(console),
      // Whoever made this launcher keeps it: the platforms it starts only point at it.
      host_{std::move(root), std::move(program_directory), std::move(settings),
            std::shared_ptr<Launcher>(std::shared_ptr<Launcher>(), this)},
      programs_(programs) {}

Platform::Host InPlaceLauncher::host() const {
  return host_;
}

bool InPlaceLauncher::Launch(const std::string& name, const std::vector<std::string>& arguments,
                             int output) {
  const std::string upper = DosUpperCase(name);
  const auto program =
      std::find_if(programs_.begin(), programs_.end(),
                   [&](const InPlaceProgram& entry) { return entry.name() == upper; });
  if (program == programs_.end()) return false;

  // The run function takes writable char pointers, so the arguments are copied; words must not
  // change size once argv points into it.
  std::vector<std::string> words = arguments;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  Platform::Host host = host_;
  host.standard_output = output;
  Platform platform(console_, host, program->name());
  running_.push_back(&platform.program());
  // Declared after platform, so it is destroyed first: the pointer leaves running_ before the
  // state it points to is gone, also when an exception passes through.
  const struct Ended {
    std::vector<const ProgramState*>& running;
    ~Ended() { running.pop_back(); }
  } ended{running_};
  RunOnPlatform(
      platform, program->name(),
      [&](Platform& running, std::span<char* const> words_after_name) {
        return program->Run(running, words_after_name);
      },
      argv);
  // True says that the program was found and run, not that it succeeded.
  return true;
}

}  // namespace parade
