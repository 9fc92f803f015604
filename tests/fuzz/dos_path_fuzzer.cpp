// DOS paths as every file operation maps them: any text either fails as a bad file name or
// names the root or a path below it, never one beside or above it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "shared/machine/dos_path.h"
#include "shared/machine/failure.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A file in the root, so that names are matched against a listing too.
  static const parade::fuzz::ScratchFile name_file("NAAM.DAT");
  const std::filesystem::path& root = name_file.folder();
  try {
    const auto host = parade::MapDosPath(root, {reinterpret_cast<const char*>(data), size});
    const auto [root_end, part] = std::mismatch(root.begin(), root.end(), host.begin(), host.end());
    if (root_end != root.end()) std::abort();
    if (std::any_of(part, host.end(), [](const auto& p) { return p == "." || p == ".."; })) {
      std::abort();
    }
  } catch (const parade::PlatformFailure&) {
  }
  return 0;
}
