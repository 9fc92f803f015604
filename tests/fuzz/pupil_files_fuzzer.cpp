// The readers of the pupil files as the main program runs them at start and in its lists:
// the change record a stopped register change left, the name file and the hand-off file. The
// input is their contents, in that order, separated by "|#|"; the result files 1..3 hold the
// bytes of the name file. Any bytes either read or fail with a DOS failure number. The codec's
// decoders read the name file as the report does, and the whole input as result records of 10
// bytes and as answer-log lines: a record comes back byte for byte when encoded again, and so
// does a line that was read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "main/main_program.h"
#include "main/register_changes.h"
#include "shared/host/native/native_launcher.h"
#include "shared/pupilfiles/pupilfiles.h"
#include "tests/fuzz/scratch_file.h"

namespace {

namespace fs = std::filesystem;

void Put(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

std::vector<std::string_view> Parts(std::string_view input) {
  std::vector<std::string_view> parts;
  while (parts.size() < 2) {
    const std::size_t separator = input.find("|#|");
    if (separator == std::string_view::npos) break;
    parts.push_back(input.substr(0, separator));
    input.remove_prefix(separator + 3);
  }
  parts.push_back(input);
  parts.resize(3);
  return parts;
}

void DecodeAsCodec(std::string_view input) {
  for (std::size_t at = 0; at < input.size(); at += parade::kResultRecordLength) {
    const std::string_view record = input.substr(at, parade::kResultRecordLength);
    const std::string again = parade::EncodeResultRecord(parade::DecodeResultRecord(record));
    if (record.size() == parade::kResultRecordLength && again != record) std::abort();
  }
  for (std::size_t at = 0; at <= input.size();) {
    const std::size_t end = std::min(input.find('\n', at), input.size());
    const std::string_view line = input.substr(at, end - at);
    const auto answer = parade::DecodeAnswerLine(line);
    if (answer && parade::EncodeAnswerLine(*answer) != line) std::abort();
    at = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const parade::fuzz::ScratchFile scratch("VOLID");
  static const std::unique_ptr<parade::Console> console = [] {
    parade::ConsoleOptions options;
    options.virtual_clock = true;
    options.fast_pacing = true;
    return parade::Console::CreateInProcess(options);
  }();
  const fs::path& root = scratch.folder();
  fs::remove_all(root / "data");
  fs::create_directory(root / "data");
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  DecodeAsCodec(input);
  const auto parts = Parts(input);
  parade::RegisterNames(parts[1]);
  Put(root / "naamwijz.dat", parts[0]);
  Put(root / "naam.dat", parts[1]);
  Put(root / "WDllnr.dat", parts[2]);
  for (const char* name : {"1.dat", "2.dat", "3.dat"}) Put(root / "data" / name, parts[1]);

  parade::Platform platform(*console, parade::NativeHost(root, root, parade::Settings{}),
                            "WDSPEL0");
  try {
    parade::ReadHandOff(platform);
    parade::FinishRegisterChange(platform);
    parade::MainState state;
    parade::ListNames(platform, state);
  } catch (const parade::PlatformFailure&) {
  }
  return 0;
}
