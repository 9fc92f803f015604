#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "shared/machine/console.h"

namespace parade {

// Where whole printouts go: lines ending in "\n" and form feeds, as a printer receives them.
// Each host has its own (MakePrinterBackEnd, host_calls.h).
class PrinterBackEnd {
 public:
  virtual ~PrinterBackEnd() = default;
  // Sends one printout and says where it went, in words for the user.
  virtual std::string Send(std::string_view printout) = 0;
};

// The printer: lines of text and form feeds, sent where the `printer` setting says:
// "pdf" (a PDF in ROOT/afdrukken/, one page per form feed, A4, monospace), "lp" or
// "lp:QUEUE" (the system's print queue), "file:PATH" (raw lines and form feeds appended).
// A destination that cannot be written fails with a printer failure number. The PDF itself is
// drawn by parade-pdf from the program directory, so no program but that one loads cairo.
class Printer {
 public:
  Printer(const Console& console, const std::filesystem::path& root,
          const std::filesystem::path& program_directory, const std::string& destination);
  ~Printer();  // finishes a printout that has lines after its last form feed
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  void PrintLine(std::string_view line);
  void FormFeed();
  // Where the last finished printout went, in words for the user ("" before the first one).
  const std::string& LastDestination() const { return last_destination_; }

 private:
  void Finish();

  std::unique_ptr<PrinterBackEnd> back_end_;
  std::string printout_;  // the unfinished printout as a printer receives it
  std::string last_destination_;
};

}  // namespace parade
