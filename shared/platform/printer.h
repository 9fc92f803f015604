#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace parade {

// The printer: lines of text and form feeds, sent where the `printer` setting says:
// "pdf" (a PDF in ROOT/afdrukken/, one page per form feed, A4, monospace), "lp" or
// "lp:QUEUE" (the system's print queue), "file:PATH" (raw lines and form feeds appended).
// A destination that cannot be written fails with a printer failure number.
class Printer {
 public:
  Printer(std::filesystem::path root, std::string destination);
  ~Printer();  // finishes a printout that has lines after its last form feed
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  void PrintLine(std::string_view line);
  void FormFeed();
  // Where the last finished printout went, in words for the user ("" before the first one).
  const std::string& LastDestination() const { return last_destination_; }

 private:
  void Finish(bool ended_by_form_feed);

  std::filesystem::path root_;
  std::string destination_;
  std::vector<std::vector<std::string>> pages_;
  std::string last_destination_;
};

}  // namespace parade
