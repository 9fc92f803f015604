#include "shared/machine/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform-host/expect_failure.h"
#include "tests/support/platform_fixture.h"
#include "tests/support/run_and_wait.h"

namespace parade {
namespace {

namespace fs = std::filesystem;
using testing::ExpectFailure;

// The build's program directory, where parade-pdf lies.
const fs::path kProgramDirectory = PROGRAM_DIRECTORY;

// Runs a poppler tool and returns what it wrote on standard output.
std::string RunTool(const std::vector<std::string>& arguments, const fs::path& output) {
  EXPECT_EQ(testing::RunAndWait(arguments, output, "/dev/null"), 0) << arguments[0];
  std::ifstream in(output);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> Printouts(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path());
  std::sort(found.begin(), found.end());
  return found;
}

const std::vector<std::string> kLines = {
    "     Van Wimpeldaal tot Wimpelparade, Verkeersprogramma",
    "     Overzicht van: Piet",
    "  ",
    "     Datum     Spel (af)  Tijd    Poging  Goed  Fout",
    "      3-27-95   1     j   4:30     12      10     2",
};

// Takes off the blanks that all non-empty lines start with, and those at line ends.
std::string WithoutCommonIndent(const std::string& text) {
  std::size_t indent = std::string::npos;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t first = line.find_first_not_of(" \f");
    if (first != std::string::npos) indent = std::min(indent, first - line.find_first_not_of('\f'));
  }
  std::string result;
  lines = std::istringstream(text);
  for (std::string line; std::getline(lines, line);) {
    std::size_t start = 0;
    while (start < line.size() && line[start] == '\f') result += line[start++];
    line = line.substr(start);
    line.erase(0, std::min(indent, line.find_first_not_of(' ')));
    line.erase(line.find_last_not_of(' ') + 1);
    result += line + "\n";
  }
  return result;
}

class PrinterTest : public ::testing::Test {
 protected:
  std::unique_ptr<Console> console_ = Console::CreateInProcess({});
  // The text with the columns kept (a character is 0.6 of the 11 point font) and the margin
  // taken off, so it reads as the lines were given.
  std::string PdfText(const fs::path& pdf) {
    return WithoutCommonIndent(RunTool({"pdftotext", "-layout", "-fixed", "6.6", pdf.string(), "-"},
                                       root_.path() / "text.txt"));
  }
  int PdfPages(const fs::path& pdf) {
    const std::string info = RunTool({"pdfinfo", pdf.string()}, root_.path() / "info.txt");
    std::smatch pages;
    if (!std::regex_search(info, pages, std::regex("Pages:\\s+(\\d+)"))) return -1;
    return std::stoi(pages[1]);
  }
  testing::TemporaryRoot root_;
};

TEST_F(PrinterTest, APdfPrintoutHoldsTheLinesInOrderOnOneA4Page) {
  Printer printer(*console_, root_.path(), kProgramDirectory, "pdf");
  for (const std::string& line : kLines) printer.PrintLine(line);
  printer.FormFeed();
  const std::regex name("afdrukken/afdruk-\\d{8}-\\d{6}\\.pdf");
  EXPECT_TRUE(std::regex_match(printer.LastDestination(), name)) << printer.LastDestination();
  const std::vector<fs::path> files = Printouts(root_.path() / "afdrukken");
  ASSERT_EQ(files.size(), 1u);  // nothing temporary left
  EXPECT_EQ(files[0], root_.path() / printer.LastDestination());
  EXPECT_EQ(PdfPages(files[0]), 1);
  std::string expected;
  for (const std::string& line : kLines) expected += line + "\n";
  // pdftotext ends each page with a form feed.
  EXPECT_EQ(PdfText(files[0]), WithoutCommonIndent(expected) + "\f\n");
  const std::string info = RunTool({"pdfinfo", files[0].string()}, root_.path() / "info.txt");
  EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;
}

TEST_F(PrinterTest, EachFormFeedEndsAPrintoutAndLongOnesTakeMorePages) {
  Printer printer(*console_, root_.path(), kProgramDirectory, "pdf");
  printer.PrintLine("eerste");
  printer.FormFeed();
  const std::string first = printer.LastDestination();
  for (int line = 1; line <= 120; ++line) printer.PrintLine("regel " + std::to_string(line));
  printer.PrintLine("\f");  // as LPRINT CHR$(12) sends it
  const std::string second = printer.LastDestination();
  printer.FormFeed();  // a lone form feed: one blank page
  const std::string third = printer.LastDestination();
  EXPECT_NE(first, second);  // same second: the second name gets "-2"
  EXPECT_NE(second, third);
  ASSERT_EQ(Printouts(root_.path() / "afdrukken").size(), 3u);
  EXPECT_EQ(PdfPages(root_.path() / first), 1);
  EXPECT_EQ(PdfPages(root_.path() / second), 3);
  EXPECT_EQ(PdfPages(root_.path() / third), 1);
  EXPECT_EQ(PdfText(root_.path() / third), "\f\n");
  const std::string text = PdfText(root_.path() / second);
  EXPECT_NE(text.find("regel 1\n"), std::string::npos);
  EXPECT_NE(text.find("regel 120\n"), std::string::npos);
}

TEST_F(PrinterTest, LinesLeftAfterTheLastFormFeedArePrintedAtTheEnd) {
  const fs::path out = root_.path() / "printer.txt";
  {
    Printer printer(*console_, root_.path(), kProgramDirectory, "file:" + out.string());
    printer.PrintLine("half");
  }
  EXPECT_EQ(root_.Read("printer.txt"), "half\n");
}

TEST_F(PrinterTest, AFileDestinationGetsTheRawLinesAppended) {
  const fs::path out = root_.path() / "printer.txt";
  root_.Write("printer.txt", "before\n");
  Printer printer(*console_, root_.path(), kProgramDirectory, "file:" + out.string());
  printer.PrintLine("Overzicht van: Piet");
  printer.PrintLine("");
  printer.PrintLine(std::string("\xe9\xe8", 2));  // 8-bit characters pass unchanged
  printer.FormFeed();
  printer.PrintLine("tweede\fderde");
  printer.FormFeed();
  EXPECT_EQ(root_.Read("printer.txt"),
            "before\nOverzicht van: Piet\n\n\xe9\xe8\n\ftweede\n\fderde\n\f");
  EXPECT_EQ(printer.LastDestination(), out.string());
}

class LpTest : public PrinterTest {
 protected:
  LpTest() {
    fs::create_directory(root_.path() / "fake-bin");
    old_path_ = getenv("PATH");
    setenv("PATH", ((root_.path() / "fake-bin").string() + ":" + old_path_).c_str(), 1);
  }
  ~LpTest() override { setenv("PATH", old_path_.c_str(), 1); }
  void FakeLp(const std::string& body) {
    const fs::path lp = root_.path() / "fake-bin" / "lp";
    root_.Write("fake-bin/lp", "#!/bin/sh\n" + body);
    fs::permissions(lp, fs::perms::owner_all);
  }
  std::string old_path_;
};

TEST_F(LpTest, TheQueueReceivesTheTextWithItsFormFeed) {
  FakeLp("echo \"$@\" > \"" + (root_.path() / "lp-arguments").string() + "\"\ncat > \"" +
         (root_.path() / "lp-input").string() + "\"\n");
  for (const std::string destination : {"lp", "lp:klas_3.b"}) {
    Printer printer(*console_, root_.path(), kProgramDirectory, destination);
    printer.PrintLine(kLines[0]);
    printer.PrintLine(kLines[1]);
    printer.FormFeed();
    EXPECT_EQ(root_.Read("lp-input"), kLines[0] + "\n" + kLines[1] + "\n\f");
    EXPECT_EQ(root_.Read("lp-arguments"), destination == "lp" ? "\n" : "-d klas_3.b\n");
  }
}

TEST_F(LpTest, AFailingOrMissingLpIsADeviceFault) {
  for (const std::string body : {"exit 1\n", "exec 0<&-\nsleep 0.2\nexit 0\n", ""}) {
    SCOPED_TRACE(body);
    if (body.empty()) {
      setenv("PATH", (root_.path() / "fake-bin").c_str(), 1);  // no lp anywhere
      fs::remove(root_.path() / "fake-bin" / "lp");
    } else {
      FakeLp(body);
    }
    Printer printer(*console_, root_.path(), kProgramDirectory, "lp");
    // Enough text that a reader that went away is noticed while writing.
    for (int line = 0; line < 2000; ++line) printer.PrintLine(std::string(70, 'x'));
    ExpectFailure(failure::kDeviceFault, [&] { printer.FormFeed(); });
  }
}

TEST_F(PrinterTest, AMissingOrFailingPdfMakerIsADeviceFaultAndLeavesNoFile) {
  const fs::path own_directory = root_.path() / "bin";
  fs::create_directory(own_directory);
  // Missing, failing, and one that says it succeeded with a PDF cut short.
  for (const std::string maker : {"", "#!/bin/sh\nprintf '%%PDF-1.5 half'\nexit 1\n",
                                  "#!/bin/sh\nprintf '%%PDF-1.5 half of it'\n"}) {
    SCOPED_TRACE(maker);
    if (!maker.empty()) {
      root_.Write("bin/parade-pdf", maker);
      fs::permissions(own_directory / "parade-pdf", fs::perms::owner_all);
    }
    Printer printer(*console_, root_.path(), own_directory, "pdf");
    printer.PrintLine("x");
    ExpectFailure(failure::kDeviceFault, [&] { printer.FormFeed(); });
    EXPECT_TRUE(Printouts(root_.path() / "afdrukken").empty());
  }
}

TEST_F(PrinterTest, ThePdfMakerFailsWhenItsOutputCannotBeWritten) {
  EXPECT_EQ(testing::RunAndWait({(kProgramDirectory / "parade-pdf").string()}, "/dev/full",
                                root_.path() / "pdf.err"),
            1);
  EXPECT_NE(root_.Read("pdf.err").find("parade-pdf:"), std::string::npos);
}

TEST_F(PrinterTest, NoPrintoutGoesThroughALinkOutOfTheRootOrIntoAFifo) {
  const testing::TemporaryRoot elsewhere;
  fs::create_directory_symlink(elsewhere.path(), root_.path() / "afdrukken");
  Printer pdf(*console_, root_.path(), kProgramDirectory, "pdf");
  pdf.PrintLine("x");
  ExpectFailure(failure::kPathFileAccessError, [&] { pdf.FormFeed(); });
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), {}), 2);  // data, pictures

  const fs::path fifo = root_.path() / "printer.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Printer file(*console_, root_.path(), kProgramDirectory, "file:" + fifo.string());
  file.PrintLine("x");
  // At once, not waiting for a reader; with or without one a FIFO is a device fault.
  ExpectFailure(failure::kDeviceFault, [&] { file.FormFeed(); });
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  file.PrintLine("x");
  ExpectFailure(failure::kDeviceFault, [&] { file.FormFeed(); });
  close(reader);
}

TEST_F(PrinterTest, AnUnwritableDestinationIsAFailure) {
  root_.Write("afdrukken", "a file where the folder should be");
  Printer pdf(*console_, root_.path(), kProgramDirectory, "pdf");
  pdf.PrintLine("x");
  ExpectFailure(failure::kPathNotFound, [&] { pdf.FormFeed(); });

  Printer file(*console_, root_.path(), kProgramDirectory,
               "file:" + (root_.path() / "geen" / "printer.txt").string());
  file.PrintLine("x");
  ExpectFailure(failure::kPathNotFound, [&] { file.FormFeed(); });

  Printer directory(*console_, root_.path(), kProgramDirectory, "file:" + root_.path().string());
  directory.PrintLine("x");
  ExpectFailure(failure::kPathFileAccessError, [&] { directory.FormFeed(); });

  Printer unknown(*console_, root_.path(), kProgramDirectory, "fax");
  unknown.PrintLine("x");
  ExpectFailure(failure::kDeviceFault, [&] { unknown.FormFeed(); });
}

}  // namespace
}  // namespace parade
