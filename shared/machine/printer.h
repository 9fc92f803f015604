#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "shared/machine/console.h"

namespace parade {

// Where a printout went, in words for the user.
struct PrintoutDestination {
  std::string description = {};  // "printer Klas", a file's path
  // For a printout kept as a file of its own: the folder it is in, as the user finds it, and
  // the file's name there ("" for a printer).
  std::string folder = {};
  std::string file = {};
};

// Where whole printouts go: lines ending in "\n" and form feeds, as a printer receives them,
// with the title a print queue lists them by. Each host has its own (MakePrinterBackEnd,
// host_calls.h).
class PrinterBackEnd {
 public:
  virtual ~PrinterBackEnd() = default;
  virtual PrintoutDestination Send(std::string_view printout, std::string_view title) = 0;
};

// The printer: lines of text and form feeds, sent where the `printer` setting says:
// "pdf" (a PDF in ROOT/afdrukken/, one page per form feed, A4, monospace), "lp" or
// "lp:QUEUE" (the same PDF to the system's print queue), "file:PATH" (raw lines and form feeds
// appended to a file beneath the root).
// A destination that cannot be written fails with a printer failure number. The PDF itself is
// drawn by parade-pdf from the program directory, so no program but that one loads cairo.
class Printer {
 public:
  Printer(const Console& console, const std::filesystem::path& root,
          const std::filesystem::path& program_directory, const std::string& destination);
  ~Printer();  // finishes a printout that has lines after its last form feed
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // The title of the printouts that follow, as a print queue lists them and a PDF names itself.
  void SetTitle(std::string title) { title_ = std::move(title); }
  void PrintLine(std::string_view line);
  void FormFeed();
  // Where the last finished printout went (empty before the first one).
  const PrintoutDestination& LastDestination() const { return last_destination_; }

 private:
  void Finish();

  std::unique_ptr<PrinterBackEnd> back_end_;
  std::string printout_;  // the unfinished printout as a printer receives it
  std::string title_ = "Wimpelparade";
  PrintoutDestination last_destination_;
};

}  // namespace parade
