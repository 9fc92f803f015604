// The picture loader run end to end on an in-process console. The input's first line holds the
// arguments after the file name, separated by single blanks; the bytes after it are the
// picture file (a PCX file begins with a line end byte, so it cannot be told apart without one).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "loader/picture_loader.h"
#include "shared/host/native/native_launcher.h"
#include "tests/fuzz/scratch_file.h"

namespace {

// What the loader runs on; its messages go to standard output, thrown away here.
struct Machine {
  Machine() { std::freopen("/dev/null", "w", stdout); }
  parade::fuzz::ScratchFile picture{"P.PCX"};
  // Virtual clock and fast pacing: drawing never waits to keep to the speed of the old display.
  std::unique_ptr<parade::Console> console =
      parade::Console::CreateInProcess({.virtual_clock = true, .fast_pacing = true});
  parade::Platform platform{*console, parade::NativeHost(picture.folder(), picture.folder(), {}),
                            "fuzz"};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Machine machine;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t line_end = input.find('\n');
  const std::string_view line = input.substr(0, line_end);
  const std::string_view picture = line_end == input.npos ? "" : input.substr(line_end + 1);
  machine.picture.Write({reinterpret_cast<const std::uint8_t*>(picture.data()), picture.size()});

  // Named as the callers name pictures: a DOS path below the root.
  std::vector<std::string> words{"C:\\Parade\\P.PCX"};
  for (std::size_t start = 0; !line.empty() && start <= line.size();) {
    const std::size_t blank = std::min(line.find(' ', start), line.size());
    words.emplace_back(line.substr(start, blank - start));
    start = blank + 1;
  }
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());

  // The answer to "Toch inladen (j/n)" and the key that ends a stand-alone run.
  machine.console->DropKeys();
  machine.console->PushKey('j');
  machine.console->PushKey('j');
  parade::RunPictureLoader(machine.platform, arguments);
  return 0;
}
