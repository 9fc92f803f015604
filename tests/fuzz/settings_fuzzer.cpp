// parade.ini as the programs read it: any text either loads or is refused in words.
#include <cstddef>
#include <cstdint>

#include "shared/host/settings_file.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const parade::fuzz::ScratchFile ini("parade.ini");
  ini.Write({data, size});
  try {
    parade::LoadSettings(ini.path());
  } catch (const parade::SettingsError&) {
  }
  return 0;
}
