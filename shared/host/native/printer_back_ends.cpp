// The printer's back ends of this host: a PDF through parade-pdf, the print queue, a file.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

#include "shared/host/native/child_process.h"
#include "shared/host/settings_file.h"
#include "shared/machine/failure.h"
#include "shared/machine/file_io.h"
#include "shared/machine/printer.h"

namespace parade {
namespace {

constexpr std::string_view kPdfFolder = "afdrukken";
constexpr std::string_view kPdfMaker = "parade-pdf";

// A file of the text in memory, read from its start: a child's standard input.
int TextFile(std::string_view text) {
  Descriptor file(memfd_create("afdruk", MFD_CLOEXEC));
  if (file.get() < 0) FailFromErrno();
  WriteAll(file.get(), text);
  if (lseek(file.get(), 0, SEEK_SET) != 0) FailFromErrno();
  return file.release();
}

// Runs the command (its program looked up on PATH when the name has no '/') on these
// descriptors and waits for it. True when it ran and succeeded; nullopt when it cannot start.
std::optional<bool> RunCommand(std::vector<std::string> command, int input, int output,
                               int error_output = SpawnRequest::kInherited) {
  SpawnRequest request{.program = command.front(),
                       .arguments = std::move(command),
                       .search_path = true,
                       .standard_input = input,
                       .standard_output = output,
                       .standard_error = error_output};
  pid_t child = -1;
  if (StartProcess(request, child) != 0) return std::nullopt;
  const int status = WaitForExit(child);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// One plain line on the terminal, for whoever looks after the computer: the error screen
// says only that the printer failed.
void TellTheTerminal(const std::string& text) {
  std::string line = text;
  for (char& character : line) {
    if (static_cast<unsigned char>(character) < ' ' || character == '\x7f') character = ' ';
  }
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, line.c_str());
}

std::string TimeStamp(const Console& console) {
  const auto now = static_cast<std::time_t>(console.NowMicroseconds() / 1000000);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// A PDF ends with this line (and perhaps a line end): a file without it was cut short.
constexpr std::string_view kPdfEnd = "%%EOF";

bool EndsLikeAPdf(int descriptor) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || status.st_size < 8) return false;
  char tail[8];
  if (pread(descriptor, tail, sizeof tail, status.st_size - 8) != 8) return false;
  return std::string_view(tail, sizeof tail).find(kPdfEnd) != std::string_view::npos;
}

// Has the PDF maker draw the printout under its title into the output, and checks that the
// PDF is whole.
void MakePdf(const std::filesystem::path& pdf_maker, std::string_view title, std::string_view text,
             int output) {
  const Descriptor input(TextFile(text));
  const std::optional<bool> made =
      RunCommand({pdf_maker.string(), "--title", std::string(title)}, input.get(), output);
  if (!made.value_or(false) || !EndsLikeAPdf(output)) Fail(failure::kDeviceFault);
}

// Has the PDF maker write the PDF under a temporary name, checks that it is whole, flushes it
// to disk and links it to the first free printout name, so a printout is either whole under
// its name or not there. The folder is opened beneath the root. Returns the name given.
std::string WritePdf(const Console& console, const std::filesystem::path& root,
                     const std::filesystem::path& pdf_maker, std::string_view title,
                     std::string_view text) {
  {
    const Descriptor root_folder(OpenBeneath(root, {}, O_RDONLY | O_DIRECTORY));
    if (root_folder.get() < 0) FailFromErrno();
    const std::string name(kPdfFolder);
    if (mkdirat(root_folder.get(), name.c_str(), 0777) != 0 && errno != EEXIST) FailFromErrno();
  }
  const Descriptor folder(OpenBeneath(root, kPdfFolder, O_RDONLY | O_DIRECTORY));
  if (folder.get() < 0) FailFromErrno();
  std::string temporary;
  int descriptor = -1;
  for (unsigned attempt = 0; descriptor < 0; ++attempt) {
    temporary = ".afdruk-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    descriptor = openat(folder.get(), temporary.c_str(),
                        O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0 && errno != EEXIST) FailFromErrno();
  }
  const auto remove_temporary = [&] { unlinkat(folder.get(), temporary.c_str(), 0); };
  try {
    MakePdf(pdf_maker, title, text, descriptor);
    if (fsync(descriptor) != 0) FailFromErrno();
  } catch (const PlatformFailure&) {
    close(descriptor);
    remove_temporary();
    throw;
  }
  if (close(descriptor) != 0) {
    const int error = errno;
    remove_temporary();
    Fail(FailureNumberFromErrno(error));
  }
  const std::string stamp = TimeStamp(console);
  for (int number = 1;; ++number) {
    const std::string name =
        "afdruk-" + stamp + (number == 1 ? std::string() : "-" + std::to_string(number)) + ".pdf";
    if (linkat(folder.get(), temporary.c_str(), folder.get(), name.c_str(), 0) == 0) {
      remove_temporary();
      if (fsync(folder.get()) != 0) {
        const int error = errno;
        unlinkat(folder.get(), name.c_str(), 0);
        Fail(FailureNumberFromErrno(error));
      }
      return name;
    }
    if (errno != EEXIST) {
      const int error = errno;
      remove_temporary();
      Fail(FailureNumberFromErrno(error));
    }
  }
}

// The folder as the user finds it on the desktop: beneath the home folder, from there.
std::string FolderForUser(const std::filesystem::path& folder) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home != '/') return folder.string();
  const std::filesystem::path from_home =
      folder.lexically_relative(std::filesystem::path(home).lexically_normal());
  if (from_home.empty() || *from_home.begin() == "..") return folder.string();
  if (from_home == ".") return "uw persoonlijke map";
  return from_home.string() + " in uw persoonlijke map";
}

void AppendToFile(const std::filesystem::path& root, const std::filesystem::path& relative,
                  std::string_view text) {
  // O_NONBLOCK: a FIFO without a reader fails at once (ENXIO) instead of holding the program;
  // like any FIFO or device, it is no printer file.
  const int descriptor = OpenBeneath(
      root, relative, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    if (errno == ENOENT) Fail(failure::kPathNotFound);
    if (errno == ENXIO) Fail(failure::kDeviceFault);
    FailFromErrno();
  }
  struct stat status {};
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    Fail(failure::kDeviceFault);
  }
  try {
    WriteAll(descriptor, text);
  } catch (const PlatformFailure&) {
    close(descriptor);
    throw;
  }
  if (close(descriptor) != 0) FailFromErrno();
}

// The PDF maker beside the running program. The "." only goes before a relative program
// directory, so PATH is never searched.
std::filesystem::path PdfMaker(const std::filesystem::path& program_directory) {
  return "." / program_directory / kPdfMaker;
}

class PdfBackEnd : public PrinterBackEnd {
 public:
  PdfBackEnd(const Console& console, std::filesystem::path root,
             const std::filesystem::path& program_directory)
      : console_(console), root_(std::move(root)), pdf_maker_(PdfMaker(program_directory)) {}
  PrintoutDestination Send(std::string_view printout, std::string_view title) override {
    const std::string name = WritePdf(console_, root_, pdf_maker_, title, printout);
    const std::filesystem::path folder = std::filesystem::absolute(root_ / kPdfFolder);
    return {.description = (folder / name).string(),
            .folder = FolderForUser(folder.lexically_normal()),
            .file = name};
  }

 private:
  const Console& console_;
  std::filesystem::path root_;
  std::filesystem::path pdf_maker_;
};

// The same PDF as `printer = pdf` makes, handed to lp under the printout's title, so that it
// looks the same on every printer and the queue lists it by name.
class QueueBackEnd : public PrinterBackEnd {
 public:
  QueueBackEnd(std::string queue, const std::filesystem::path& program_directory)
      : queue_(std::move(queue)), pdf_maker_(PdfMaker(program_directory)) {}
  PrintoutDestination Send(std::string_view printout, std::string_view title) override {
    const std::string printer = queue_.empty() ? "de standaardprinter" : "printer " + queue_;
    Descriptor pdf(memfd_create("afdruk.pdf", MFD_CLOEXEC));
    Descriptor answer(memfd_create("lp", MFD_CLOEXEC));
    if (pdf.get() < 0 || answer.get() < 0) FailFromErrno();
    MakePdf(pdf_maker_, title, printout, pdf.get());
    if (lseek(pdf.get(), 0, SEEK_SET) != 0) FailFromErrno();
    std::vector<std::string> command{"lp", "-t", std::string(title), "-o",
                                     "document-format=application/pdf"};
    if (!queue_.empty()) command.insert(command.end(), {"-d", queue_});
    // lp tells the request number on standard output; the program's screen is not the place.
    const std::optional<bool> sent =
        RunCommand(std::move(command), pdf.get(), SpawnRequest::kNullDevice, answer.get());
    if (!sent) {
      TellTheTerminal("de afdruk naar " + printer +
                      " is niet gelukt: het programma lp ontbreekt (Debian-pakket cups-client)");
      Fail(failure::kDeviceFault);
    }
    if (!*sent) {
      std::string said;
      if (lseek(answer.get(), 0, SEEK_SET) == 0) said = ReadAtMost(answer.get(), 1024);
      while (!said.empty() && (said.back() == '\n' || said.back() == ' ')) said.pop_back();
      TellTheTerminal("de afdruk naar " + printer +
                      " is niet gelukt: " + (said.empty() ? "lp meldt een fout" : said));
      Fail(failure::kDeviceFault);
    }
    return {.description = printer};
  }

 private:
  std::string queue_;
  std::filesystem::path pdf_maker_;
};

class FileBackEnd : public PrinterBackEnd {
 public:
  FileBackEnd(std::filesystem::path root, std::filesystem::path relative)
      : root_(std::move(root)), relative_(std::move(relative)) {}
  PrintoutDestination Send(std::string_view printout, std::string_view) override {
    AppendToFile(root_, relative_, printout);
    return {.description = (root_ / relative_).string()};
  }

 private:
  std::filesystem::path root_;
  std::filesystem::path relative_;
};

// A destination the settings would not have let through: a printer that is not there.
class MissingBackEnd : public PrinterBackEnd {
 public:
  PrintoutDestination Send(std::string_view, std::string_view) override {
    Fail(failure::kDeviceFault);
  }
};

}  // namespace

std::unique_ptr<PrinterBackEnd> MakePrinterBackEnd(const Console& console,
                                                   const std::filesystem::path& root,
                                                   const std::filesystem::path& program_directory,
                                                   const std::string& destination) {
  if (destination == "pdf") return std::make_unique<PdfBackEnd>(console, root, program_directory);
  if (destination == "lp") return std::make_unique<QueueBackEnd>("", program_directory);
  if (destination.starts_with("lp:")) {
    return std::make_unique<QueueBackEnd>(destination.substr(3), program_directory);
  }
  if (destination.starts_with("file:")) {
    if (auto relative = PrinterFileInRoot(root, destination.substr(5))) {
      return std::make_unique<FileBackEnd>(root, std::move(*relative));
    }
  }
  return std::make_unique<MissingBackEnd>();
}

}  // namespace parade
