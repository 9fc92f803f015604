/*
 * Gathers printed lines into pages in memory and sends the printout as a whole once a form feed or
 * the destructor ends it. PrintLine opens a new page when the last one is full. Finish takes the
 * pages out and picks the route from the destination string: cairo draws a PDF, lp reads the text
 * from a pipe, or the text is appended to a file. The PDF keeps the page breaks, while the two
 * text routes run the pages together.
 */
#include "shared/platform/printer.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <ctime>
#include <memory>

#include "shared/platform/failure.h"

extern char** environ;

namespace parade {
namespace {

// A4 in points, with a typewriter's margins and line pitch.
constexpr double kPageWidth = 595.276;
constexpr double kPageHeight = 841.890;
constexpr double kMargin = 56.693;  // 20 mm
constexpr double kFontSize = 11.0;
constexpr double kLinePitch = 13.2;
// (841.890 - 2 * 56.693) / 13.2 is about 55.19, so a page holds 55 whole lines.
const std::size_t kLinesPerPage =
    static_cast<std::size_t>((kPageHeight - 2 * kMargin) / kLinePitch);

constexpr std::string_view kPdfFolder = "afdrukken";
constexpr char kFormFeed = '\f';

void WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(descriptor, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      FailFromErrno();
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

// The printout as a printer receives it: lines ended by "\n", a form feed at the end when the
// printout was ended by one.
std::string PrintoutText(const std::vector<std::vector<std::string>>& pages, bool form_feed) {
  std::string text;
  for (const auto& page : pages) {
    for (const std::string& line : page) {
      text += line;
      text += '\n';
    }
  }
  if (form_feed) text += kFormFeed;
  return text;
}

// Our bytes are 8-bit characters; cairo wants UTF-8. Control characters print as blanks.
std::string Utf8FromLatin1(std::string_view line) {
  std::string utf8;
  for (const char character : line) {
    const auto byte = static_cast<unsigned char>(character);
    // NUL becomes a blank too, so the c_str() that DrawPdf passes on is not cut short.
    if (byte < 0x20 || byte == 0x7F) {
      utf8 += ' ';
    } else if (byte < 0x80) {
      utf8 += character;
    } else {
      // 0xE9 becomes 0xC3 0xA9: its top two bits go into the first byte, the lower six into the
      // second.
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

struct PdfStream {
  int descriptor;
  int error = 0;
};

// A failure goes back as a status and not as an exception, which must not unwind through cairo's C
// frames.
cairo_status_t WritePdfBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* stream = static_cast<PdfStream*>(closure);
  while (length > 0) {
    const ssize_t count = write(stream->descriptor, data, length);
    if (count < 0) {
      if (errno == EINTR) continue;
      stream->error = errno;
      return CAIRO_STATUS_WRITE_ERROR;
    }
    data += count;
    length -= static_cast<unsigned int>(count);
  }
  return CAIRO_STATUS_SUCCESS;
}

void DrawPdf(int descriptor, const std::vector<std::vector<std::string>>& pages) {
  // Declared before the surface so that it outlives it: cairo may still call WritePdfBytes while
  // the surface is destroyed.
  PdfStream stream{descriptor};
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_pdf_surface_create_for_stream(WritePdfBytes, &stream, kPageWidth, kPageHeight),
      cairo_surface_destroy);
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, "Afdruk");
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()),
                                                                   cairo_destroy);
  cairo_t* cr = context.get();
  cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kFontSize);
  cairo_font_extents_t extents{};
  cairo_font_extents(cr, &extents);
  for (const auto& page : pages) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    double baseline = kMargin + extents.ascent;
    for (const std::string& line : page) {
      cairo_move_to(cr, kMargin, baseline);
      cairo_show_text(cr, Utf8FromLatin1(line).c_str());
      baseline += kLinePitch;
    }
    cairo_show_page(cr);
  }
  // Finishing writes what is left of the PDF, so errors can be judged only after it. A kept errno
  // says more than the general device fault and goes first.
  cairo_surface_finish(surface.get());
  if (stream.error != 0) Fail(FailureNumberFromErrno(stream.error));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS ||
      cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    Fail(failure::kDeviceFault);
  }
}

std::string TimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Writes the PDF under a temporary name and links it to the first free printout name, so a
// printout is either whole under its name or not there. Returns the name given.
std::string WritePdf(const std::filesystem::path& root,
                     const std::vector<std::vector<std::string>>& pages) {
  const std::filesystem::path folder = root / kPdfFolder;
  if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) FailFromErrno();
  std::string temporary = (folder / ".afdruk-XXXXXX").string();
  // mkostemp puts the chosen name into temporary. The file lies in the target folder because link
  // cannot cross file systems.
  const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) FailFromErrno();
  const auto discard = [&] {
    close(descriptor);
    unlink(temporary.c_str());
  };
  try {
    DrawPdf(descriptor, pages);
    // mkostemp makes the file 0600, so it is opened up for others to read; fsync puts the contents
    // on disk before the final name exists.
    if (fchmod(descriptor, 0644) != 0 || fsync(descriptor) != 0) FailFromErrno();
  } catch (const PlatformFailure&) {
    discard();
    throw;
  }
  // discard would close the descriptor a second time, so only the name is removed here; errno is
  // saved first because unlink may change it.
  if (close(descriptor) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    Fail(FailureNumberFromErrno(error));
  }
  const std::string stamp = TimeStamp();
  // link refuses an existing name instead of replacing it, so a second printout in the same second
  // gets "-2" before ".pdf", a third "-3".
  for (int number = 1;; ++number) {
    const std::string name =
        "afdruk-" + stamp + (number == 1 ? std::string() : "-" + std::to_string(number)) + ".pdf";
    if (link(temporary.c_str(), (folder / name).c_str()) == 0) {
      unlink(temporary.c_str());
      return std::string(kPdfFolder) + "/" + name;
    }
    if (errno != EEXIST) {
      const int error = errno;
      unlink(temporary.c_str());
      Fail(FailureNumberFromErrno(error));
    }
  }
}

// Runs lp with the text on its standard input. A missing lp, one that fails or one that
// stops reading is the printer's device fault.
void SendToLp(const std::string& queue, std::string_view text) {
  int pipe_ends[2];
  // Close-on-exec keeps the write end out of lp; with a copy of it open there, lp would never see
  // the end of its input.
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) FailFromErrno();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], STDIN_FILENO);
  // lp tells the request number on standard output; the program's screen is not the place.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = "lp";
  std::string option = "-d";
  std::string queue_name = queue;
  std::vector<char*> argv{program.data()};
  if (!queue.empty()) {
    argv.push_back(option.data());
    argv.push_back(queue_name.data());
  }
  argv.push_back(nullptr);
  pid_t child = -1;
  const int error = posix_spawnp(&child, "lp", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // lp must hold the only read end, or a write after lp is gone would block on a full pipe instead
  // of failing with EPIPE.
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
  // Gives lp its end of input. This must come before waitpid, or both processes would wait for
  // each other.
  close(pipe_ends[1]);
  const timespec no_wait{0, 0};
  // Takes away a SIGPIPE left pending by a failed write; it would otherwise strike as soon as the
  // old mask is back.
  while (sigtimedwait(&pipe_signal, nullptr, &no_wait) == SIGPIPE) {
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);

  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) Fail(failure::kDeviceFault);
  }
  if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(failure::kDeviceFault);
}

void AppendToFile(const std::filesystem::path& path, std::string_view text) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (descriptor < 0) {
    if (errno == ENOENT) Fail(failure::kPathNotFound);
    FailFromErrno();
  }
  try {
    WriteAll(descriptor, text);
  } catch (const PlatformFailure&) {
    close(descriptor);
    throw;
  }
  if (close(descriptor) != 0) FailFromErrno();
}

}  // namespace

Printer::Printer(std::filesystem::path root, std::string destination)
    : root_(std::move(root)), destination_(std::move(destination)) {}

Printer::~Printer() {
  try {
    if (!pages_.empty()) Finish(false);
  } catch (const PlatformFailure&) {
    // The program is ending; there is no screen left to show a printer failure on.
  }
}

void Printer::PrintLine(std::string_view line) {
  // A form feed inside a line, as BASIC's LPRINT CHR$(12) sends it, ends the printout there.
  for (;;) {
    const std::size_t form_feed = line.find(kFormFeed);
    const std::string_view text = line.substr(0, form_feed);
    // "A\fB" ends a printout after A and starts another with B; "\f" alone adds no line, while an
    // empty line without a form feed adds a blank one.
    if (!text.empty() || form_feed == std::string_view::npos) {
      if (pages_.empty() || pages_.back().size() >= kLinesPerPage) pages_.emplace_back();
      pages_.back().emplace_back(text);
    }
    if (form_feed == std::string_view::npos) return;
    FormFeed();
    line.remove_prefix(form_feed + 1);
    if (line.empty()) return;
  }
}

void Printer::FormFeed() {
  // A form feed with nothing before it still counts as a printout: one page without lines.
  if (pages_.empty()) pages_.emplace_back();
  Finish(true);
}

void Printer::Finish(bool ended_by_form_feed) {
  // The pages are taken out before sending, so a printout that fails is dropped and the destructor
  // does not send it again.
  const std::vector<std::vector<std::string>> pages = std::move(pages_);
  pages_.clear();
  if (destination_ == "pdf") {
    last_destination_ = WritePdf(root_, pages);
  } else if (destination_ == "lp" || destination_.starts_with("lp:")) {
    // "lp:" with nothing after it gives an empty queue, like plain "lp", and SendToLp then leaves
    // out -d.
    const std::string queue = destination_ == "lp" ? std::string() : destination_.substr(3);
    SendToLp(queue, PrintoutText(pages, ended_by_form_feed));
    last_destination_ = queue.empty() ? "de standaardprinter" : "printer " + queue;
  } else if (destination_.starts_with("file:")) {
    const std::string path = destination_.substr(5);
    AppendToFile(path, PrintoutText(pages, ended_by_form_feed));
    last_destination_ = path;
  } else {
    Fail(failure::kDeviceFault);
  }
}

}  // namespace parade
