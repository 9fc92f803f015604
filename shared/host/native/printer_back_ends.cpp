// The printer's back ends of this host: a PDF through parade-pdf, the print queue, a file.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <vector>

#include "shared/host/native/child_process.h"
#include "shared/machine/failure.h"
#include "shared/machine/file_io.h"
#include "shared/machine/printer.h"

namespace parade {
namespace {

constexpr std::string_view kPdfFolder = "afdrukken";
constexpr std::string_view kPdfMaker = "parade-pdf";

// Runs the command (its program looked up on PATH when the name has no '/') with the text on
// its standard input and its standard output on `output` (SpawnRequest::kNullDevice: the null
// device). One that cannot start, fails or stops reading is the printer's device fault.
void RunWithText(std::vector<std::string> command, std::string_view text, int output) {
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) FailFromErrno();
  SpawnRequest request{.program = command.front(),
                       .arguments = std::move(command),
                       .search_path = true,
                       .standard_input = pipe_ends[0],
                       .standard_output = output};
  pid_t child = -1;
  const int error = StartProcess(request, child);
  close(pipe_ends[0]);
  if (error != 0) {
    close(pipe_ends[1]);
    Fail(failure::kDeviceFault);
  }

  // A reader that went away must give EPIPE here, not end the program with SIGPIPE.
  sigset_t pipe_signal;
  sigset_t previous;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
  bool written = true;
  while (!text.empty()) {
    const ssize_t count = write(pipe_ends[1], text.data(), text.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      written = false;
      break;
    }
    text.remove_prefix(static_cast<std::size_t>(count));
  }
  close(pipe_ends[1]);
  const timespec no_wait{0, 0};
  while (sigtimedwait(&pipe_signal, nullptr, &no_wait) == SIGPIPE) {
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);

  const int status = WaitForExit(child);
  if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(failure::kDeviceFault);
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

// Has the PDF maker write the PDF under a temporary name, checks that it is whole, flushes it
// to disk and links it to the first free printout name, so a printout is either whole under
// its name or not there. The folder is opened beneath the root. Returns the name given.
std::string WritePdf(const Console& console, const std::filesystem::path& root,
                     const std::filesystem::path& pdf_maker, std::string_view text) {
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
    RunWithText({pdf_maker.string()}, text, descriptor);
    if (!EndsLikeAPdf(descriptor)) Fail(failure::kDeviceFault);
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
      return std::string(kPdfFolder) + "/" + name;
    }
    if (errno != EEXIST) {
      const int error = errno;
      remove_temporary();
      Fail(FailureNumberFromErrno(error));
    }
  }
}

void AppendToFile(const std::filesystem::path& path, std::string_view text) {
  // O_NONBLOCK: a FIFO without a reader fails at once (ENXIO) instead of holding the program;
  // like any FIFO or device, it is no printer file.
  const int descriptor =
      open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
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

class PdfBackEnd : public PrinterBackEnd {
 public:
  PdfBackEnd(const Console& console, std::filesystem::path root,
             const std::filesystem::path& program_directory)
      : console_(console),
        root_(std::move(root)),
        // The "." only goes before a relative program directory, so PATH is never searched.
        pdf_maker_("." / program_directory / kPdfMaker) {}
  std::string Send(std::string_view printout) override {
    return WritePdf(console_, root_, pdf_maker_, printout);
  }

 private:
  const Console& console_;
  std::filesystem::path root_;
  std::filesystem::path pdf_maker_;
};

class QueueBackEnd : public PrinterBackEnd {
 public:
  explicit QueueBackEnd(std::string queue) : queue_(std::move(queue)) {}
  std::string Send(std::string_view printout) override {
    std::vector<std::string> command{"lp"};
    if (!queue_.empty()) command.insert(command.end(), {"-d", queue_});
    // lp tells the request number on standard output; the program's screen is not the place.
    RunWithText(std::move(command), printout, SpawnRequest::kNullDevice);
    return queue_.empty() ? "de standaardprinter" : "printer " + queue_;
  }

 private:
  std::string queue_;
};

class FileBackEnd : public PrinterBackEnd {
 public:
  explicit FileBackEnd(std::string path) : path_(std::move(path)) {}
  std::string Send(std::string_view printout) override {
    AppendToFile(path_, printout);
    return path_;
  }

 private:
  std::string path_;
};

// A destination the settings would not have let through: a printer that is not there.
class MissingBackEnd : public PrinterBackEnd {
 public:
  std::string Send(std::string_view) override { Fail(failure::kDeviceFault); }
};

}  // namespace

std::unique_ptr<PrinterBackEnd> MakePrinterBackEnd(const Console& console,
                                                   const std::filesystem::path& root,
                                                   const std::filesystem::path& program_directory,
                                                   const std::string& destination) {
  if (destination == "pdf") return std::make_unique<PdfBackEnd>(console, root, program_directory);
  if (destination == "lp") return std::make_unique<QueueBackEnd>(std::string());
  if (destination.starts_with("lp:")) return std::make_unique<QueueBackEnd>(destination.substr(3));
  if (destination.starts_with("file:")) return std::make_unique<FileBackEnd>(destination.substr(5));
  return std::make_unique<MissingBackEnd>();
}

}  // namespace parade
