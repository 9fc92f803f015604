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

const InPlaceProgram* FindInPlaceProgram(std::span<const InPlaceProgram> programs,
                                         const std::string& name) {
  const std::string upper = DosUpperCase(name);
  const auto program =
      std::find_if(programs.begin(), programs.end(),
                   [&](const InPlaceProgram& entry) { return entry.name() == upper; });
  return program == programs.end() ? nullptr : &*program;
}

void RunInPlace(Console& console, Platform::Host host, const InPlaceProgram& program,
                const std::vector<std::string>& arguments, int output,
                std::vector<const ProgramState*>* running) {
  std::vector<std::string> words = arguments;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  host.standard_output = output;
  Platform platform(console, std::move(host), program.name());
  if (running != nullptr) running->push_back(&platform.program());
  const struct Ended {
    std::vector<const ProgramState*>* running;
    ~Ended() {
      if (running != nullptr) running->pop_back();
    }
  } ended{running};
  RunOnPlatform(
      platform, program.name(),
      [&](Platform& started, std::span<char* const> words_after_name) {
        return program.Run(started, words_after_name);
      },
      argv);
}

bool InPlaceLauncher::Launch(const std::string& name, const std::vector<std::string>& arguments,
                             int output) {
  const InPlaceProgram* program = FindInPlaceProgram(programs_, name);
  if (program == nullptr) return false;
  RunInPlace(console_, host_, *program, arguments, output, &running_);
  return true;
}

}  // namespace parade
