#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "shared/platform/console.h"

namespace parade {

// The printer: lines of text and form feeds, sent where the `printer` setting says:
// "pdf" (a PDF in ROOT/afdrukken/, one page per form feed, A4, monospace), "lp" or
// "lp:QUEUE" (the system's print queue), "file:PATH" (raw lines and form feeds appended).
// A destination that cannot be written fails with a printer failure number. The PDF itself is
// drawn by parade-pdf from the program directory, so no program but that one loads cairo.
class Printer {
 public:
  // The console's clock, real or virtual, dates the printouts.
  Printer(const Console& console, std::filesystem::path root,
          std::filesystem::path program_directory, std::string destination);
  ~Printer();  // finishes a printout that has lines after its last form feed
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  void PrintLine(std::string_view line);
  void FormFeed();
  // Where the last finished printout went, in words for the user ("" before the first one).
  const std::string& LastDestination() const { return last_destination_; }

 private:
  void Finish();

  const Console& console_;
  std::filesystem::path root_;
  std::filesystem::path program_directory_;
  std::string destination_;
  std::string printout_;  // the unfinished printout as a printer receives it
  std::string last_destination_;
};

}  // namespace parade
