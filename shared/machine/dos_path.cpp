#include "shared/machine/dos_path.h"

#include <sys/stat.h>

#include <system_error>

#include "shared/machine/failure.h"

namespace parade {
namespace {

bool SameIgnoringCase(std::string_view left, std::string_view right) {
  return left.size() == right.size() && DosUpperCase(left) == DosUpperCase(right);
}

void CheckComponent(std::string_view component) {
  if (component.empty() || component == "." || component == ".." ||
      component.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
    Fail(failure::kBadFileNameOrNumber);
  }
}

// The existing name in directory that the component stands for, or "" when there is none.
// The exact spelling is tried first, so the common case costs one stat and no listing.
std::string ExistingName(const std::filesystem::path& directory, std::string_view component) {
  struct stat status {};
  const std::filesystem::path exact = directory / component;
  if (lstat(exact.c_str(), &status) == 0) return std::string(component);
  std::error_code error;
  std::filesystem::directory_iterator entries(directory, error);
  if (error) return {};
  std::string found;
  for (const auto& entry : entries) {
    std::string name = entry.path().filename().string();
    // Several names may differ only in case; take the first in byte order, so the choice
    // does not depend on the order of the listing.
    if (SameIgnoringCase(name, component) && (found.empty() || name < found)) {
      found = std::move(name);
    }
  }
  return found;
}

}  // namespace

std::string DosUpperCase(std::string_view text) {
  std::string upper(text);
  for (char& character : upper) {
    if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
  }
  return upper;
}

bool IsBelowDosRoot(std::string_view dos_path) {
  return SameIgnoringCase(dos_path.substr(0, kDosRoot.size()), kDosRoot);
}

namespace {
// The path relative to the root; with `match_names`, each component takes the spelling of the
// existing name it matches.
std::filesystem::path RelativeDosPath(const std::filesystem::path& root, std::string_view dos_path,
                                      bool match_names) {
  if (!IsBelowDosRoot(dos_path)) Fail(failure::kBadFileNameOrNumber);
  std::string_view rest = dos_path.substr(kDosRoot.size());
  std::filesystem::path relative;
  bool directory_exists = match_names;
  while (!rest.empty()) {
    const std::size_t separator = rest.find('\\');
    const std::string_view component = rest.substr(0, separator);
    CheckComponent(component);
    std::string name;
    if (directory_exists) name = ExistingName(relative.empty() ? root : root / relative, component);
    directory_exists = !name.empty();
    relative /= directory_exists ? std::string_view(name) : component;
    if (separator == std::string_view::npos) break;
    rest = rest.substr(separator + 1);
    if (rest.empty()) CheckComponent(rest);
  }
  return relative;
}
}  // namespace

std::filesystem::path MapDosPathInRoot(const std::filesystem::path& root,
                                       std::string_view dos_path) {
  return RelativeDosPath(root, dos_path, true);
}

std::filesystem::path DosPathAsWritten(std::string_view dos_path) {
  return RelativeDosPath({}, dos_path, false);
}

std::filesystem::path MapDosPath(const std::filesystem::path& root, std::string_view dos_path) {
  const std::filesystem::path relative = MapDosPathInRoot(root, dos_path);
  return relative.empty() ? root : root / relative;
}

}  // namespace parade
