#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace parade::testing {

// A root that pupils play in under parade-play, then parade-report made of it, its PDF and CSV
// read back.
class Report : public ProgramRun {
 protected:
  Report() : ProgramRun(PARADE_GOLDEN_DIR) {}

  // Runs parade-report on the root with the arguments after the program's name; returns its
  // standard output.
  std::string MakeReport(const std::vector<std::string>& arguments = {});
  std::filesystem::path Made(const std::string& extension) const;
  // The CSV's lines without the byte order mark and the CRLF line ends.
  std::vector<std::string> CsvLines() const;
  // The CSV's lines of the signs a pupil was asked about.
  std::vector<std::string> AskedLines() const;
  // The PDF's text by pdftotext, all pages or page n.
  std::string PdfText(int page = 0);
  int PdfPages();
};

}  // namespace parade::testing
