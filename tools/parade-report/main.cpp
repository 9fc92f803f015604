// parade-report [--klas NAAM] ROOT: the teacher's class report. Reads the register, the result
// files and the answer logs of the root and writes a PDF and a CSV into ROOT/afdrukken/.
// Nothing else is written and nothing leaves the machine. Exits 0, or 1 with a message on
// standard error (2 for a wrong call).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "shared/classreport/class_csv.h"
#include "shared/classreport/class_reading.h"
#include "shared/host/native/native_launcher.h"
#include "shared/host/native/program_directory.h"
#include "shared/machine/failure.h"
#include "shared/machine/file_io.h"
#include "tools/parade-report/report_pdf.h"
#include "tools/parade-report/sign_pictures.h"

namespace parade::report {
namespace {

constexpr const char* kFolder = "afdrukken";

std::string Stamp(const std::tm& local, const char* format) {
  char text[40];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

// Writes the bytes under a temporary name in the folder, flushes them and gives them the name,
// so that a report is whole under its name or not there. Fails with a message.
void WriteWhole(int folder, const std::string& name, const std::string& bytes) {
  const std::string temporary = "." + name + ".tmp";
  const Descriptor file(openat(folder, temporary.c_str(),
                               O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (file.get() < 0) throw std::runtime_error(name + ": " + std::strerror(errno));
  try {
    WriteAll(file.get(), bytes);
  } catch (const PlatformFailure&) {
    unlinkat(folder, temporary.c_str(), 0);
    throw std::runtime_error(name + ": kan niet schrijven");
  }
  if (fsync(file.get()) != 0 || renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
    const int error = errno;
    unlinkat(folder, temporary.c_str(), 0);
    throw std::runtime_error(name + ": " + std::strerror(error));
  }
  SyncDirectory(folder);
}

constexpr const char* kUsage =
    "gebruik: parade-report [--klas NAAM] [ROOT]\n"
    "Schrijft het klassenrapport van de Wimpelparade in ROOT/afdrukken/: een PDF (wat de klas\n"
    "van de borden weet, per kraam, per leerling en per bord) en een CSV voor een rekenblad\n"
    "(per leerling elk bord). ROOT is de map van de klas; zonder ROOT $PARADE_ROOT.\n"
    "  --klas NAAM  de naam van de klas onder aan elk blad (anders de naam van de map)\n"
    "  --help       deze tekst\n";

int Run(const std::filesystem::path& root, const std::filesystem::path& program_directory,
        const std::string& class_name) {
  SignPictures pictures(root, program_directory);
  // The loader's console and the report share the root's files through one platform.
  ConsoleOptions options;
  options.fast_pacing = true;
  const auto console = Console::CreateInProcess(options);
  Platform platform(*console, NativeHost(root, program_directory, Settings{}), "parade-report");
  const classreport::ClassReport report = classreport::ReadClassReport(platform);

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string pdf = ClassPdf(report, pictures, class_name);
  if (pdf.empty()) throw std::runtime_error("de PDF kan niet gemaakt worden");

  const Descriptor root_folder(OpenBeneath(root, {}, O_RDONLY | O_DIRECTORY));
  if (root_folder.get() < 0) throw std::runtime_error(root.string() + ": " + std::strerror(errno));
  if (mkdirat(root_folder.get(), kFolder, 0777) != 0 && errno != EEXIST) {
    throw std::runtime_error(std::string(kFolder) + ": " + std::strerror(errno));
  }
  const Descriptor folder(OpenBeneath(root, kFolder, O_RDONLY | O_DIRECTORY));
  if (folder.get() < 0)
    throw std::runtime_error(std::string(kFolder) + ": " + std::strerror(errno));
  const std::string base = "rapport-" + Stamp(local, "%Y%m%d-%H%M%S");
  WriteWhole(folder.get(), base + ".pdf", pdf);
  WriteWhole(folder.get(), base + ".csv", classreport::ClassCsv(report));
  for (const std::string& line : report.left_out) std::printf("Let op: %s\n", line.c_str());
  std::printf("Rapport geschreven: %s/%s.pdf en %s/%s.csv\n", kFolder, base.c_str(), kFolder,
              base.c_str());
  return 0;
}

}  // namespace
}  // namespace parade::report

int main(int argc, char** argv) {
  const char* root = std::getenv("PARADE_ROOT");
  std::string class_name;
  bool root_given = false;
  for (int k = 1; k < argc; ++k) {
    const std::string argument = argv[k];
    if (argument == "--help" || argument == "-h") {
      std::fputs(parade::report::kUsage, stdout);
      return 0;
    }
    if (argument == "--klas" && k + 1 < argc) {
      class_name = argv[++k];
    } else if (!argument.starts_with("-") && !root_given) {
      root = argv[k];
      root_given = true;
    } else {
      root = nullptr;
      break;
    }
  }
  if (root == nullptr) {
    std::fputs(parade::report::kUsage, stderr);
    return 2;
  }
  if (!std::filesystem::is_directory(root)) {
    std::fprintf(stderr, "parade-report: %s is geen map\n", root);
    return 1;
  }
  if (class_name.empty()) {
    class_name = std::filesystem::weakly_canonical(root).filename().string();
  }
  try {
    return parade::report::Run(root, parade::ProgramDirectory(argv[0]), class_name);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "parade-report: %s\n", failure.what());
  } catch (const parade::PlatformFailure& failure) {
    std::fprintf(stderr, "parade-report: fout %d bij het lezen\n", failure.number);
  }
  return 1;
}
