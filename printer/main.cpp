// parade-pdf [--title TITLE]: a printout's text on standard input (8-bit lines ended by "\n", a
// form feed starts a new page) becomes a PDF on standard output: A4, monospace, a page break
// also when a page is full, the title (UTF-8) in its document information. Exits 0, or 1 with a
// one-line message on standard error.
#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shared/latin1/latin1.h"

namespace parade {
namespace {

// A4 in points, with a typewriter's margins and line pitch.
constexpr double kPageWidth = 595.276;
constexpr double kPageHeight = 841.890;
constexpr double kMargin = 56.693;  // 20 mm
constexpr double kFontSize = 11.0;
constexpr double kLinePitch = 13.2;
const std::size_t kLinesPerPage =
    static_cast<std::size_t>((kPageHeight - 2 * kMargin) / kLinePitch);

constexpr char kFormFeed = '\f';

using Page = std::vector<std::string_view>;

// A form feed ends its page; one at the very end leaves no blank page after it. Empty text
// is one blank page, as a printer fed a lone form feed gives one.
std::vector<Page> Pages(std::string_view text) {
  std::vector<Page> pages(1);
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\n\f");
    const std::string_view line = text.substr(0, end);
    const char ending = end == std::string_view::npos ? '\n' : text[end];
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (ending == '\n' || !line.empty()) {
      if (pages.back().size() >= kLinesPerPage) pages.emplace_back();
      pages.back().push_back(line);
    }
    if (ending == kFormFeed && !text.empty()) pages.emplace_back();
  }
  return pages;
}

// Straight to the descriptor, unbuffered, so that every failed write is seen where it fails.
cairo_status_t WriteToOutput(void*, const unsigned char* data, unsigned int length) {
  while (length > 0) {
    const ssize_t count = write(STDOUT_FILENO, data, length);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return CAIRO_STATUS_WRITE_ERROR;
    data += count;
    length -= static_cast<unsigned int>(count);
  }
  return CAIRO_STATUS_SUCCESS;
}

// Returns "" when the PDF is written whole, else what went wrong.
std::string WritePdf(const std::vector<Page>& pages, const char* title) {
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_pdf_surface_create_for_stream(WriteToOutput, nullptr, kPageWidth, kPageHeight),
      cairo_surface_destroy);
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()),
                                                                   cairo_destroy);
  cairo_t* cr = context.get();
  cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kFontSize);
  cairo_font_extents_t extents{};
  cairo_font_extents(cr, &extents);
  for (const Page& page : pages) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    double baseline = kMargin + extents.ascent;
    for (const std::string_view line : page) {
      cairo_move_to(cr, kMargin, baseline);
      cairo_show_text(cr, Utf8FromLatin1(line).c_str());
      baseline += kLinePitch;
    }
    cairo_show_page(cr);
  }
  cairo_surface_finish(surface.get());
  cairo_status_t status = cairo_status(cr);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface.get());
  if (status != CAIRO_STATUS_SUCCESS) return cairo_status_to_string(status);
  // A file system may report a full disk only when the file is closed.
  if (close(STDOUT_FILENO) != 0) return "cannot write the PDF";
  return "";
}

}  // namespace
}  // namespace parade

int main(int argc, char** argv) {
  const char* title = "Afdruk";
  if (argc == 3 && std::string_view(argv[1]) == "--title") {
    title = argv[2];
  } else if (argc != 1) {
    std::fputs("gebruik: parade-pdf [--title TITEL] < AFDRUK > PDF\n", stderr);
    return 2;
  }
  std::string text;
  char block[65536];
  for (std::size_t count; (count = std::fread(block, 1, sizeof block, stdin)) > 0;) {
    text.append(block, count);
  }
  if (std::ferror(stdin)) {
    std::fputs("parade-pdf: cannot read the printout\n", stderr);
    return 1;
  }
  const std::string problem = parade::WritePdf(parade::Pages(text), title);
  if (!problem.empty()) {
    std::fprintf(stderr, "parade-pdf: %s\n", problem.c_str());
    return 1;
  }
  return 0;
}
