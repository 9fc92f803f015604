// parade-setup ROOT: makes the folder that stands for C:\Parade\, or completes one.
#include <cstdio>
#include <filesystem>
#include <string>

#include "shared/host/native/program_directory.h"
#include "shared/machine/failure.h"
#include "shared/rootsetup/root_setup.h"

namespace {
// The build's pictures lie beside its program folder; installed, they lie under share/.
std::filesystem::path PictureSource(const char* argv0) {
  // With an error code given, a folder that cannot be looked at counts as absent instead of
  // throwing, and the build's place is taken: programs in build/bin give build/pictures.
  std::error_code error;
  const std::filesystem::path programs = parade::ProgramDirectory(argv0);
  const std::filesystem::path installed = programs / PARADE_INSTALLED_PICTURES;
  return std::filesystem::is_directory(installed, error) ? installed
                                                         : programs.parent_path() / "pictures";
}
}  // namespace

int main(int argc, char** argv) {
  // A leading dash is refused so that a mistyped option does not become a folder; ./-name still
  // works. Wrong use ends with 2, a failed setup with 1.
  if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
    std::fprintf(stderr,
                 "gebruik: parade-setup MAP\n"
                 "  maakt MAP (staat voor C:\\Parade\\) of vult hem aan; wat er al is "
                 "blijft staan\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  try {
    // Written by length, since a string_view need not end in a zero byte.
    parade::SetUpRoot(root, PictureSource(argv[0]), [](std::string_view text) {
      std::fwrite(text.data(), 1, text.size(), stdout);
    });
  } catch (const std::filesystem::filesystem_error& failure) {
    std::fprintf(stderr, "parade-setup: %s: %s\n", failure.path1().c_str(),
                 failure.code().message().c_str());
    return 1;
  } catch (const parade::PlatformFailure& failure) {
    // This failure carries only a number, so the root is named instead of a path.
    std::fprintf(stderr, "parade-setup: %s: fout %d\n", root.c_str(), failure.number);
    return 1;
  }
  return 0;
}
