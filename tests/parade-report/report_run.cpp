/*
 * Runs parade-report as a child process on the test's root and reads back the PDF and CSV it
 * leaves in afdrukken, the PDF by way of pdftotext and pdfinfo. The readers look for the files
 * anew at each call, so MakeReport has to run before them.
 */
#include "tests/parade-report/report_run.h"

#include <fstream>

#include "tests/support/run_and_wait.h"

namespace parade::testing {

namespace fs = std::filesystem;

std::string Report::MakeReport(const std::vector<std::string>& arguments) {
  // Made takes the first match in no fixed order, so a PDF or CSV of an earlier run must not
  // remain beside the new one.
  fs::remove_all(root() / "afdrukken");
  std::vector<std::string> command = {PARADE_REPORT};
  command.insert(command.end(), arguments.begin(), arguments.end());
  command.push_back(root().string());
  EXPECT_EQ(RunAndWait(command, root() / "report-output.txt", root() / "report-errors.txt"), 0)
      << Read("report-errors.txt");
  return Read("report-output.txt");
}

// Gives an empty path when no file has the extension; throws when afdrukken itself is absent.
fs::path Report::Made(const std::string& extension) const {
  for (const auto& entry : fs::directory_iterator(root() / "afdrukken")) {
    if (entry.path().extension() == extension) return entry.path();
  }
  return {};
}

std::vector<std::string> Report::CsvLines() const {
  std::ifstream in(Made(".csv"), std::ios::binary);
  const std::string csv(std::istreambuf_iterator<char>(in), {});
  EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF")) << "no byte order mark";
  std::vector<std::string> lines;
  std::size_t at = 3;
  while (at < csv.size()) {
    const std::size_t end = csv.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "a line without CRLF";
    // EXPECT_NE does not stop the loop; without the break, npos + 2 would wrap to 1 and the scan
    // would start over.
    if (end == std::string::npos) break;
    lines.push_back(csv.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::vector<std::string> Report::AskedLines() const {
  std::vector<std::string> asked;
  for (const std::string& line : CsvLines()) {
    // The header lacks this text too, so it stays as the first line.
    if (line.find(";nog niet gevraagd;") == std::string::npos) asked.push_back(line);
  }
  return asked;
}

std::string Report::PdfText(int page) {
  const fs::path text = root() / "report.txt";
  std::vector<std::string> command = {"pdftotext", "-layout"};
  if (page > 0) {
    command.insert(command.end(), {"-f", std::to_string(page), "-l", std::to_string(page)});
  }
  command.insert(command.end(), {Made(".pdf").string(), text.string()});
  EXPECT_EQ(RunAndWait(command, "/dev/null", "/dev/null"), 0);
  return Read("report.txt");
}

int Report::PdfPages() {
  EXPECT_EQ(RunAndWait({"pdfinfo", Made(".pdf").string()}, root() / "pdfinfo.txt", "/dev/null"), 0);
  const std::string info = Read("pdfinfo.txt");
  const std::size_t at = info.find("Pages:");
  // stoi skips the blanks after "Pages:" and stops behind the digits.
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

}  // namespace parade::testing
