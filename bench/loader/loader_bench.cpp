// Times a full-screen WDPL0 run through the command interpreter into a console, beside netpbm's
// pcxtoppm decoding the same file, beside the start of WDPL0 with nothing to do and beside a
// static program that does nothing, all four started the same way. Prints the medians and the
// ratios.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "shared/host/native/native_launcher.h"
#include "shared/machine/platform.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double TimeMilliseconds(parade::Platform& platform, const std::string& command_line) {
  const auto start = Clock::now();
  platform.Shell(command_line);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: loader-bench PROGRAM_DIRECTORY PICTURE PCXTOPPM [RUNS]\n");
    return 2;
  }
  const fs::path program_directory = fs::absolute(argv[1]);
  const fs::path picture = fs::absolute(argv[2]);
  const fs::path pcxtoppm = argv[3];
  const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 201;

  // A root of our own, with the picture and the other decoder, found by the interpreter there.
  std::random_device random;
  const fs::path root = fs::temp_directory_path() / ("loader-bench-" + std::to_string(random()));
  fs::create_directories(root / "pictures");
  fs::copy_file(picture, root / "pictures" / "BENCH.EXE");
  fs::create_symlink(pcxtoppm, root / "pcxtoppm");
  setenv("PARADE_ROOT", root.c_str(), 1);

  parade::ConsoleOptions options;
  options.fast_pacing = true;
  const auto console = parade::Console::CreateShared(options);
  console->Export();
  int status = 0;
  {
    parade::Platform platform(*console, parade::NativeHost(root, program_directory, {}),
                              "loader-bench");
    platform.SetGraphicsMode(1, 1);
    const std::string loader =
        "C:\\Parade\\WDPL0 C:\\Parade\\pictures\\BENCH.EXE NP NS 0 0 0 639 349 0 0>NUL";
    const std::string other = "pcxtoppm " + (root / "pictures" / "BENCH.EXE").string() + ">NUL";
    const std::string trivial = "C:\\Parade\\WDPL0>NUL";
    const std::string nothing = "C:\\Parade\\NOTHING>NUL";

    // Each round runs the four in a shuffled order: a process runs slower or faster after
    // some commands than after others, and a fixed order would give one command the same
    // neighbour every time.
    const std::string* const commands[] = {&loader, &other, &trivial, &nothing};
    std::vector<double> milliseconds[4];
    std::mt19937 shuffler(1);
    int order[] = {0, 1, 2, 3};
    for (int run = -3; run < runs; ++run) {  // three warm-up rounds are not counted
      std::shuffle(std::begin(order), std::end(order), shuffler);
      for (const int command : order) {
        const double taken = TimeMilliseconds(platform, *commands[command]);
        if (run >= 0) milliseconds[command].push_back(taken);
      }
    }
    const std::vector<double>& loader_ms = milliseconds[0];
    const std::vector<double>& other_ms = milliseconds[1];
    const std::vector<double>& trivial_ms = milliseconds[2];
    const std::vector<double>& nothing_ms = milliseconds[3];
    // Figures of runs that drew nothing would be void.
    bool drawn = false;
    for (int plane = 0; plane < 4 && !drawn; ++plane) {
      const std::span<const std::uint8_t> bytes = console->Plane(plane).first(28000);
      drawn = std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) { return byte != 0; });
    }
    if (!drawn) {
      std::fprintf(stderr, "loader-bench: WDPL0 drew nothing; the figures are void\n");
      status = 1;
    }

    const double loader_median = Median(loader_ms);
    const double other_median = Median(other_ms);
    const double trivial_median = Median(trivial_ms);
    const double nothing_median = Median(nothing_ms);
    std::printf("runs: %d each, interleaved, medians of wall time through the interpreter\n", runs);
    std::printf("WDPL0 full screen        %8.3f ms\n", loader_median);
    std::printf("pcxtoppm same file       %8.3f ms\n", other_median);
    std::printf("WDPL0 without arguments  %8.3f ms\n", trivial_median);
    std::printf("static, doing nothing    %8.3f ms\n", nothing_median);
    std::printf("WDPL0 / pcxtoppm         %8.3f   (aim: at most 0.35)\n",
                loader_median / other_median);
    std::printf("WDPL0 / trivial start    %8.3f\n", loader_median / trivial_median);
    std::printf("WDPL0 / doing nothing    %8.3f   (aim: at most 1.15)\n",
                loader_median / nothing_median);
  }
  fs::remove_all(root);
  return status;
}
