/*
 * Turns a program name from a command line into a run that has finished by the time Launch
 * returns. The name is looked up in the program directory, then in the root; a hit in the first
 * may run in place on the carried console, and anything else becomes a child process that is
 * waited for. False means that no program was found, so a caller can tell that from a run.
 */
#include "shared/host/native/native_launcher.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

#include "shared/host/native/child_process.h"
#include "shared/machine/dos_path.h"
#include "shared/machine/failure.h"

namespace parade {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& character : lower) {
    // ASCII letters alone change, whatever the locale.
    if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
  }
  return lower;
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
  // An empty directory joined with a name would be looked up in the current folder.
  if (directory.empty()) return std::nullopt;
  const std::string upper = DosUpperCase(name);
  // For "Show" these are Show, SHOW, show, Show.EXE, SHOW.EXE and show.exe; a file called Show.Exe
  // is left to the listing below.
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
    // Several files may differ in case alone; the smallest path wins, so the order of the listing
    // does not matter.
    if ((entry_name == upper || entry_name == upper + ".EXE") && IsProgram(entry.path()) &&
        (!found || entry.path() < *found)) {
      found = entry.path();
    }
  }
  return found;
}

}  // namespace

NativeLauncher::NativeLauncher(std::filesystem::path root, std::filesystem::path program_directory,
                               Settings settings, CarriedPrograms carried)
    : root_(std::move(root)),
      program_directory_(std::move(program_directory)),
      settings_(std::move(settings)),
      carried_(carried) {}

bool NativeLauncher::Launch(const std::string& name, const std::vector<std::string>& arguments,
                            int output) {
  std::optional<std::filesystem::path> program = FindIn(program_directory_, name);
  if (program && carried_.console != nullptr) {
    // The file found above just shows that the program is installed; the carried code runs in its
    // place. The launcher handed over is a shared_ptr without an owner: dropping it destroys
    // nothing, and this object must outlive the run.
    if (const InPlaceProgram* carried = FindInPlaceProgram(carried_.programs, name)) {
      // Its command lines come back here; whoever made this launcher keeps it.
      RunInPlace(*carried_.console,
                 {root_, program_directory_, settings_,
                  std::shared_ptr<Launcher>(std::shared_ptr<Launcher>(), this)},
                 *carried, arguments, output);
      return true;
    }
  }
  if (!program) program = FindIn(root_, name);
  if (!program) return false;

  SpawnRequest request{.program = *program, .arguments = {program->string()}};
  request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
  request.standard_output = output;
  pid_t child = -1;
  const int error = StartProcess(request, child);
  if (error == ENOENT) return false;  // gone between the look-up and the start
  if (error != 0) Fail(FailureNumberFromErrno(error));
  // The wait status is dropped: true says that the program was started, not that it succeeded.
  WaitForExit(child);
  return true;
}

Platform::Host NativeHost(std::filesystem::path root, std::filesystem::path program_directory,
                          Settings settings, CarriedPrograms carried) {
  // The launcher takes copies, and is made first because the next line moves the originals away.
  auto launcher = std::make_shared<NativeLauncher>(root, program_directory, settings, carried);
  return {std::move(root), std::move(program_directory), std::move(settings), std::move(launcher)};
}

}  // namespace parade
