// parade-report on classes of 34 pupils with few and with many games, run as processes and
// interleaved: wall time and peak memory of each, and their ratios. Each pupil has as many
// answer lines in its log as records in its result file.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "shared/pupilfiles/answer_line.h"
#include "shared/pupilfiles/result_record.h"
#include "shared/pupilfiles/text_records.h"
#include "shared/signs/sign_catalogue.h"

namespace {

namespace fs = std::filesystem;

// Takes its own copy, so the caller's measurements keep their order. For an even count it returns
// the upper of the two middle values: of 1, 2, 3, 4 it gives 3. The list must hold at least one
// value.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Replaces what the file held. The stream creates no folders, so the file's folder has to exist
// already.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A class of 34 pupils with `records` games and answers each, drawn from a fixed seed.
void MakeClass(const fs::path& setup, const fs::path& root, long records) {
  // The setup program runs before the pupils' files are written, so what is written below stays;
  // its own output is dropped to keep the figures readable.
  const std::string command = setup.string() + " " + root.string() + " >/dev/null";
  if (std::system(command.c_str()) != 0) std::exit(1);
  // The generator starts afresh for each class and its numbers are used directly with %, so every
  // run of the benchmark measures the same data. Pupil 1's first 100 games are therefore the same
  // in the class of 100 and in that of 10000.
  std::mt19937 draw(7);
  std::string names;
  for (int k = 1; k <= parade::kMaxPupils; ++k) {
    names += parade::EncodeNameRecord("LEERLING " + std::to_string(k));
    std::string results, log;
    for (long r = 0; r < records; ++r) {
      parade::PlayedGame game;
      game.month = 3, game.day = 1 + static_cast<int>(draw() % 28), game.year = 95;
      game.minutes = static_cast<int>(draw() % 10), game.seconds = static_cast<int>(draw() % 60);
      game.game_number = 1 + static_cast<int>(draw() % 7);
      game.counts = {13, static_cast<int>(draw() % 13), static_cast<int>(draw() % 5)};
      game.end_marker = draw() % 2 ? parade::kFinished : parade::kStopped;
      results += parade::EncodeResultRecord(game);
      const parade::signs::Sign& sign =
          parade::signs::kSigns[draw() % parade::signs::kSigns.size()];
      log += parade::EncodeAnswerLine(
                 {"1995-03-27", "10:00:00", 1, {std::string(sign.code)}, draw() % 3 != 0}) +
             "\n";
    }
    // The number in the file names is the pupil's place in naam.dat, because the names are
    // appended in the same order.
    WriteFile(root / "data" / (std::to_string(k) + ".dat"), results);
    WriteFile(root / "data" / (std::to_string(k) + ".log"), log);
  }
  WriteFile(root / "naam.dat", names);
}

struct Run {
  double seconds;
  double megabytes;  // the peak resident set
};

// The time covers fork, exec and the whole run up to the child's end.
Run Report(const fs::path& report, const fs::path& root) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
    execl(report.c_str(), report.c_str(), root.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, and 127 makes the parent stop below.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 gives the usage of this one child; getrusage for all children would give the largest
  // peak so far.
  wait4(child, &status, 0, &usage);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "report-bench: parade-report failed\n");
    std::exit(1);
  }
  // Linux counts ru_maxrss in kilobytes, so 5120 becomes 5.0.
  return {seconds, static_cast<double>(usage.ru_maxrss) / 1024};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: report-bench PROGRAM_DIRECTORY WORK_DIRECTORY [RUNS]\n");
    return 2;
  }
  const fs::path programs = fs::absolute(argv[1]);
  const fs::path work = fs::absolute(argv[2]);
  // Text that is no number gives 0 and is raised to 1, so each median has a value.
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 11;
  const std::vector<long> sizes = {100, 1000, 10000};
  std::vector<std::vector<double>> seconds(sizes.size()), megabytes(sizes.size());
  for (std::size_t s = 0; s < sizes.size(); ++s) {
    MakeClass(programs / "parade-setup", work / std::to_string(sizes[s]), sizes[s]);
  }
  for (int run = -1; run < runs; ++run) {  // one warm-up round is not counted
    // Each round measures every size once, so a slow spell of the machine is spread over the
    // sizes.
    for (std::size_t s = 0; s < sizes.size(); ++s) {
      const Run measured = Report(programs / "parade-report", work / std::to_string(sizes[s]));
      if (run < 0) continue;
      seconds[s].push_back(measured.seconds);
      megabytes[s].push_back(measured.megabytes);
    }
  }
  std::printf("34 pupils, runs: %d each, interleaved; medians of wall time and peak memory\n",
              runs);
  // Ratios are against the smallest class, so the first row shows 1.00x; time growing in step with
  // the records would show 10x and 100x.
  for (std::size_t s = 0; s < sizes.size(); ++s) {
    std::printf("%6ld records a pupil: %7.3f s  %6.1f MB  (time %.2fx, memory %.2fx of %ld)\n",
                sizes[s], Median(seconds[s]), Median(megabytes[s]),
                Median(seconds[s]) / Median(seconds[0]),
                Median(megabytes[s]) / Median(megabytes[0]), sizes[0]);
  }
  return 0;
}
