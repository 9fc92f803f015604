// The printer of the browser: each printout goes to the page, which shows it as a printable
// page (the lines as they are, in a monospace font, a page per form feed) in the browser's
// print dialog. The `printer` setting names the printers of a computer; in the page there is
// only this one.
#include <emscripten.h>

#include "shared/machine/failure.h"
#include "shared/machine/host_calls.h"
#include "shared/machine/printer.h"

namespace parade {

namespace {
// clang-format off
EM_JS(int, ShowPrintout, (const char* text, int length, const char* title, int title_length), {
  const page = Module["parade"];
  if (!page || !page.print) return 0;
  page.print(UTF8ToString(text, length), UTF8ToString(title, title_length));
  return 1;
});
// clang-format on

class BrowserBackEnd : public PrinterBackEnd {
 public:
  PrintoutDestination Send(std::string_view printout, std::string_view title) override {
    if (ShowPrintout(printout.data(), static_cast<int>(printout.size()), title.data(),
                     static_cast<int>(title.size())) == 0) {
      Fail(failure::kDeviceFault);
    }
    return {.description = "het afdrukvenster van de browser"};
  }
};
}  // namespace

std::unique_ptr<PrinterBackEnd> MakePrinterBackEnd(const Console&, const std::filesystem::path&,
                                                   const std::filesystem::path&,
                                                   const std::string&) {
  return std::make_unique<BrowserBackEnd>();
}

}  // namespace parade
