#include "shared/machine/printer.h"

#include "shared/machine/failure.h"
#include "shared/machine/host_calls.h"

namespace parade {

namespace {
constexpr char kFormFeed = '\f';
}  // namespace

Printer::Printer(const Console& console, const std::filesystem::path& root,
                 const std::filesystem::path& program_directory, const std::string& destination)
    : back_end_(MakePrinterBackEnd(console, root, program_directory, destination)) {}

Printer::~Printer() {
  try {
    if (!printout_.empty()) Finish();
  } catch (const PlatformFailure&) {
    // The program is ending; there is no screen left to show a printer failure on.
  }
}

void Printer::PrintLine(std::string_view line) {
  // A form feed inside a line, as BASIC's LPRINT CHR$(12) sends it, ends the printout there.
  for (;;) {
    const std::size_t form_feed = line.find(kFormFeed);
    const std::string_view text = line.substr(0, form_feed);
    if (!text.empty() || form_feed == std::string_view::npos) {
      printout_ += text;
      printout_ += '\n';
    }
    if (form_feed == std::string_view::npos) return;
    FormFeed();
    line.remove_prefix(form_feed + 1);
    if (line.empty()) return;
  }
}

void Printer::FormFeed() {
  printout_ += kFormFeed;
  Finish();
}

void Printer::Finish() {
  const std::string text = std::move(printout_);
  printout_.clear();
  last_destination_ = back_end_->Send(text, title_);
}

}  // namespace parade
