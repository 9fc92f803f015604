/*
 * Prints through each kind of destination and checks what arrives: a PDF in the afdrukken folder,
 * raw text in a file, or a job at a print server started for the test. Lines are handed over one
 * by one and a form feed ends the printout, which is where the tests expect failures to surface.
 * PDFs are read back with the poppler tools, run as separate processes, and their text is brought
 * to a common left edge before it is compared. The queue tests extend the same fixture and are
 * skipped where CUPS is missing.
 */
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

#include "shared/host/native/print_queues.h"
#include "tests/platform-host/expect_failure.h"
#include "tests/support/platform_fixture.h"
#include "tests/support/print_server.h"
#include "tests/support/run_and_wait.h"

namespace parade {
namespace {

namespace fs = std::filesystem;
using testing::ExpectFailure;
using namespace std::chrono_literals;

// The build's program directory, where parade-pdf lies.
const fs::path kProgramDirectory = PROGRAM_DIRECTORY;

// Runs a poppler tool and returns what it wrote on standard output.
std::string RunTool(const std::vector<std::string>& arguments, const fs::path& output) {
  // A failing tool is reported by its name, but the test goes on and returns whatever the tool
  // wrote, so the caller's own expectations still run.
  EXPECT_EQ(testing::RunAndWait(arguments, output, "/dev/null"), 0) << arguments[0];
  std::ifstream in(output);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sorted because a directory is listed in no fixed order. The iterator throws when the folder does
// not exist, so a test that expects an empty list also needs the folder to be there.
std::vector<fs::path> Printouts(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path());
  std::sort(found.begin(), found.end());
  return found;
}

// The third line holds only blanks and the last one has one blank more than the others, so the
// sample covers both an empty-looking line and an indent that must partly survive.
const std::vector<std::string> kLines = {
    "     Van Wimpeldaal tot Wimpelparade, Verkeersprogramma",
    "     Overzicht van: Piet",
    "  ",
    "     Datum     Spel (af)  Tijd    Poging  Goed  Fout",
    "      3-27-95   1     j   4:30     12      10     2",
};

// Takes off the blanks that all non-empty lines start with, and those at line ends.
std::string WithoutCommonIndent(const std::string& text) {
  // Starts at the largest value so that the first line with text sets it. If no line has text it
  // stays there, and the erase below then simply takes the whole line.
  std::size_t indent = std::string::npos;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t first = line.find_first_not_of(" \f");
    // Form feeds at the start of a line are not counted as indent: for a form feed, five blanks
    // and "Piet", the first text is at 6 and the first character after the form feed at 1, which
    // gives 5. Lines without text do not narrow the indent.
    if (first != std::string::npos) indent = std::min(indent, first - line.find_first_not_of('\f'));
  }
  std::string result;
  // The first pass left the stream at its end with the fail state set, so the second pass needs a
  // fresh one.
  lines = std::istringstream(text);
  for (std::string line; std::getline(lines, line);) {
    std::size_t start = 0;
    while (start < line.size() && line[start] == '\f') result += line[start++];
    // The leading form feeds are already in the result; cutting them off lets the indent be
    // measured from the line's real start.
    line = line.substr(start);
    // Never removes more than the blanks that are there. On a line of blanks only the search gives
    // npos, so the indent is used, and erase stops at the end of the line.
    line.erase(0, std::min(indent, line.find_first_not_of(' ')));
    // On a line without text the search gives npos, and npos + 1 wraps to 0, so the whole line is
    // cleared.
    line.erase(line.find_last_not_of(' ') + 1);
    // Every line gets a newline, even a last one that had none. That is why a text ending in a
    // bare form feed comes back as "\f\n".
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
    // The closing "-" sends the text to standard output, which RunTool catches in text.txt.
    return WithoutCommonIndent(RunTool({"pdftotext", "-layout", "-fixed", "6.6", pdf.string(), "-"},
                                       root_.path() / "text.txt"));
  }
  int PdfPages(const fs::path& pdf) {
    const std::string info = RunTool({"pdfinfo", pdf.string()}, root_.path() / "info.txt");
    std::smatch pages;
    // Without a page count the result is -1, which no expected number matches, so the test fails
    // there instead of in stoi.
    if (!std::regex_search(info, pages, std::regex("Pages:\\s+(\\d+)"))) return -1;
    return std::stoi(pages[1]);
  }
  testing::TemporaryRoot root_;
};

TEST_F(PrinterTest, APdfPrintoutHoldsTheLinesInOrderOnOneA4PageUnderItsTitle) {
  Printer printer(*console_, root_.path(), kProgramDirectory, "pdf");
  printer.SetTitle("Wimpelparade - overzicht PIET");
  for (const std::string& line : kLines) printer.PrintLine(line);
  printer.FormFeed();
  const PrintoutDestination& destination = printer.LastDestination();
  // Eight digits, a dash and six digits. A second printout in the same second would carry a suffix
  // and not match, but this test makes only one.
  EXPECT_TRUE(std::regex_match(destination.file, std::regex("afdruk-\\d{8}-\\d{6}\\.pdf")))
      << destination.file;
  const std::vector<fs::path> files = Printouts(root_.path() / "afdrukken");
  ASSERT_EQ(files.size(), 1u);  // nothing temporary left
  // For a PDF the description is the full path, while file is the bare name.
  EXPECT_EQ(files[0], destination.description);
  EXPECT_EQ(files[0].filename(), destination.file);
  EXPECT_EQ(PdfPages(files[0]), 1);
  // The expected text goes through the same trimming as the PDF's. The smallest indent in kLines
  // is five blanks, so the last line keeps one of its six and the line of two blanks becomes
  // empty.
  std::string expected;
  for (const std::string& line : kLines) expected += line + "\n";
  // pdftotext ends each page with a form feed.
  EXPECT_EQ(PdfText(files[0]), WithoutCommonIndent(expected) + "\f\n");
  const std::string info = RunTool({"pdfinfo", files[0].string()}, root_.path() / "info.txt");
  EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           Wimpelparade - overzicht PIET\n"), std::string::npos)
      << info;
}

// The teacher looks for the folder in the file manager, where the home folder is "Persoonlijke
// map"; a root elsewhere is named by its whole path.
TEST_F(PrinterTest, APdfPrintoutNamesItsFolderAsTheTeacherFindsIt) {
  const char* home = std::getenv("HOME");
  // Copied into a string because the pointer from getenv may no longer hold once setenv has
  // changed the variable.
  const std::string saved_home = home != nullptr ? home : "";
  // HOME is in turn the parent of the root, the same with a slash at the end, the root itself, an
  // unrelated folder, and a path that merely begins with the root's text. The last one must not
  // count as a home folder that holds the root.
  const struct {
    std::string home;
    std::string folder;
  } cases[] = {
      {root_.path().parent_path().string(), "Parade/afdrukken in uw persoonlijke map"},
      {root_.path().parent_path().string() + "/", "Parade/afdrukken in uw persoonlijke map"},
      {root_.path().string(), "afdrukken in uw persoonlijke map"},
      {"/home/someone-else", (root_.path() / "afdrukken").string()},
      {root_.path().string() + "-not-its-home", (root_.path() / "afdrukken").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.home);
    setenv("HOME", c.home.c_str(), 1);
    Printer printer(*console_, root_.path(), kProgramDirectory, "pdf");
    // A form feed without lines is enough to make a printout, and so to fill in the destination.
    printer.FormFeed();
    EXPECT_EQ(printer.LastDestination().folder, c.folder);
  }
  setenv("HOME", saved_home.c_str(), 1);
}

TEST_F(PrinterTest, EachFormFeedEndsAPrintoutAndLongOnesTakeMorePages) {
  Printer printer(*console_, root_.path(), kProgramDirectory, "pdf");
  printer.PrintLine("eerste");
  printer.FormFeed();
  // Kept as a path of its own, since the next printout replaces the last destination.
  const fs::path first = printer.LastDestination().description;
  // With 120 lines on three pages, a full page takes at least 40 and at most 59 lines.
  for (int line = 1; line <= 120; ++line) printer.PrintLine("regel " + std::to_string(line));
  // A form feed inside a printed line ends the printout just as FormFeed does, so nothing is left
  // over for the call below.
  printer.PrintLine("\f");  // as LPRINT CHR$(12) sends it
  const fs::path second = printer.LastDestination().description;
  printer.FormFeed();  // a lone form feed: one blank page
  const fs::path third = printer.LastDestination().description;
  EXPECT_NE(first, second);  // same second: the second name gets "-2"
  EXPECT_NE(second, third);
  ASSERT_EQ(Printouts(root_.path() / "afdrukken").size(), 3u);
  EXPECT_EQ(PdfPages(first), 1);
  EXPECT_EQ(PdfPages(second), 3);
  EXPECT_EQ(PdfPages(third), 1);
  EXPECT_EQ(PdfText(third), "\f\n");
  const std::string text = PdfText(second);
  // The newline is part of the search, otherwise "regel 10" would also pass for "regel 1".
  EXPECT_NE(text.find("regel 1\n"), std::string::npos);
  EXPECT_NE(text.find("regel 120\n"), std::string::npos);
}

TEST_F(PrinterTest, LinesLeftAfterTheLastFormFeedArePrintedAtTheEnd) {
  const fs::path out = root_.path() / "printer.txt";
  {
    // The inner scope destroys the printer, and that is what writes the remaining line. No form
    // feed is added to the file for it.
    Printer printer(*console_, root_.path(), kProgramDirectory, "file:" + out.string());
    printer.PrintLine("half");
  }
  EXPECT_EQ(root_.Read("printer.txt"), "half\n");
}

TEST_F(PrinterTest, AFileDestinationGetsTheRawLinesAppended) {
  const fs::path out = root_.path() / "printer.txt";
  // Text that is there beforehand shows that printouts are added and do not replace the file.
  root_.Write("printer.txt", "before\n");
  Printer printer(*console_, root_.path(), kProgramDirectory, "file:" + out.string());
  printer.PrintLine("Overzicht van: Piet");
  printer.PrintLine("");
  printer.PrintLine(std::string("\xe9\xe8", 2));  // 8-bit characters pass unchanged
  printer.FormFeed();
  // The form feed splits this line: "tweede" is ended with a newline and the form feed, then
  // "derde" starts the next printout, which the call below ends.
  printer.PrintLine("tweede\fderde");
  printer.FormFeed();
  EXPECT_EQ(root_.Read("printer.txt"),
            "before\nOverzicht van: Piet\n\n\xe9\xe8\n\ftweede\n\fderde\n\f");
  EXPECT_EQ(printer.LastDestination().description, out.string());
}

// The print queue through a print server of its own, as a school's computer has one.
class QueueTest : public PrinterTest {
 protected:
  // Done here and not in a constructor because skipping and fatal assertions return from the
  // function. Missing CUPS skips the test, but an installed server that does not start is a
  // failure.
  void SetUp() override {
    if (!testing::PrintServer::Installed())
      GTEST_SKIP() << "CUPS (cups-daemon, cups-client) missing";
    server_ = std::make_unique<testing::PrintServer>();
    ASSERT_TRUE(server_->running()) << server_->Log();
  }
  // What this process writes on its error output while the action runs.
  template <typename Action>
  std::string ErrorOutputOf(Action action) {
    const fs::path file = root_.path() / "errors.txt";
    // Flushed before the switch so that earlier text does not land in the file, and again after
    // the action so that its own text does. Replacing the descriptor itself also catches what
    // child processes such as lp write there.
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int errors = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(errors, STDERR_FILENO);
    close(errors);
    action();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    return root_.Read("errors.txt");
  }
  std::unique_ptr<testing::PrintServer> server_;
};

// Every printer gets the PDF that `printer = pdf` keeps, listed under the printout's title.
TEST_F(QueueTest, TheQueueGetsTheSamePdfUnderThePrintoutsTitle) {
  // The second argument makes Klas the default queue, the one a bare "lp" prints to.
  ASSERT_TRUE(server_->AddQueue("Klas", true)) << server_->Log();
  ASSERT_TRUE(server_->AddQueue("klas_3.b")) << server_->Log();
  // The reference: the same lines printed to a PDF that stays in the root.
  Printer pdf(*console_, root_.path(), kProgramDirectory, "pdf");
  for (const std::string& line : kLines) pdf.PrintLine(line);
  pdf.FormFeed();
  const fs::path kept = pdf.LastDestination().description;

  // One destination takes the default queue, the other names its queue after the colon, with an
  // underscore, a digit and a dot in the name.
  for (const auto& [destination, queue] : {std::pair{"lp", "Klas"}, {"lp:klas_3.b", "klas_3.b"}}) {
    SCOPED_TRACE(destination);
    Printer printer(*console_, root_.path(), kProgramDirectory, destination);
    printer.SetTitle("Wimpelparade - overzicht PIET");
    for (const std::string& line : kLines) printer.PrintLine(line);
    printer.FormFeed();
    EXPECT_EQ(printer.LastDestination().folder, "");  // nothing to find in a folder
    // The job reaches the server through other processes, so the test waits for it, at most 30
    // seconds.
    const std::optional<testing::PrintServer::Job> job = server_->AwaitJob(queue, 30s);
    ASSERT_TRUE(job) << server_->Log();
    EXPECT_EQ(job->title, "Wimpelparade - overzicht PIET");
    EXPECT_EQ(job->format, "application/pdf");
    // The poppler tools read from a path, so the received bytes are first put in a file.
    root_.Write("job.pdf", job->document);
    // Text and page count are compared, not bytes, because only the queued printout was given this
    // title.
    EXPECT_EQ(PdfText(root_.path() / "job.pdf"), PdfText(kept));
    EXPECT_EQ(PdfPages(root_.path() / "job.pdf"), PdfPages(kept));
    const std::string info =
        RunTool({"pdfinfo", (root_.path() / "job.pdf").string()}, root_.path() / "info.txt");
    EXPECT_NE(info.find("Title:           Wimpelparade - overzicht PIET\n"), std::string::npos)
        << info;
  }
}

// The error screen says only that the printer failed: the terminal says what the print server
// answered, in one line, for whoever looks after the computer.
TEST_F(QueueTest, AFailedJobIsADeviceFaultAndTheTerminalSaysWhatTheServerAnswered) {
  ASSERT_TRUE(server_->AddQueue("Klas")) << server_->Log();
  Printer printer(*console_, root_.path(), kProgramDirectory, "lp:Klas");
  printer.PrintLine(kLines[0]);
  ASSERT_TRUE(server_->RemoveQueue("Klas"));  // gone between the start and the printout
  setenv("LC_ALL", "C", 1);                   // the server's answer in the words the test looks for
  // ExpectFailure sits inside the redirected action, so the PlatformFailure is caught there and
  // ErrorOutputOf gets to put the error output back. An exception that escaped the action would
  // skip that step.
  const std::string said =
      ErrorOutputOf([&] { ExpectFailure(failure::kDeviceFault, [&] { printer.FormFeed(); }); });
  EXPECT_NE(said.find(": de afdruk naar printer Klas is niet gelukt: lp: "), std::string::npos)
      << said;
  EXPECT_NE(said.find("does not exist"), std::string::npos) << said;
  unsetenv("LC_ALL");
  // Exactly one newline, so the whole message, including the server's answer, takes a single line.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

  const std::string old_path = getenv("PATH");
  // PATH names a folder that does not exist, so the search for lp finds nothing. It is put back
  // before the message is checked.
  setenv("PATH", (root_.path() / "no-programs").c_str(), 1);  // no lp anywhere
  Printer without_lp(*console_, root_.path(), kProgramDirectory, "lp");
  without_lp.PrintLine(kLines[0]);
  const std::string missing =
      ErrorOutputOf([&] { ExpectFailure(failure::kDeviceFault, [&] { without_lp.FormFeed(); }); });
  setenv("PATH", old_path.c_str(), 1);
  EXPECT_NE(missing.find("het programma lp ontbreekt"), std::string::npos) << missing;
}

// At the start the program that prints asks the print server whether its queue is there.
TEST_F(QueueTest, AQueueThatIsNotThereIsNamedWithTheQueuesThatAre) {
  // With no queue at all the message says so instead of listing printers. An absent problem
  // becomes an empty text, which makes the search fail cleanly.
  EXPECT_NE(PrintQueueProblem("lp:Klas").value_or("").find(
                "printer = lp:Klas: er is geen printer Klas (er is op deze computer geen enkele "
                "printer ingesteld)"),
            std::string::npos);
  ASSERT_TRUE(server_->AddQueue("Klas")) << server_->Log();
  ASSERT_TRUE(server_->AddQueue("Kantoor")) << server_->Log();
  // Two queues exist but neither is the default, so a bare "lp" is a problem here although named
  // queues work. Destinations that use no queue give no problem.
  const struct {
    const char* destination;
    std::optional<std::string> problem;
  } cases[] = {
      {"lp:Klas", std::nullopt},
      {"lp:KLAS", std::nullopt},  // the server's names know no case
      {"pdf", std::nullopt},
      {"file:printer.txt", std::nullopt},
      {"lp:Bestaatniet",
       "printer = lp:Bestaatniet: er is geen printer Bestaatniet (de printers zijn: "},
      {"lp",
       "printer = lp: deze computer heeft geen standaardprinter; kies een printer met "
       "printer = lp:NAAM (de printers zijn: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.destination);
    const std::optional<std::string> problem = PrintQueueProblem(c.destination);
    // Fatal, because the lines below read both texts and may do so only when both are there.
    ASSERT_EQ(problem.has_value(), c.problem.has_value()) << problem.value_or("");
    if (!problem) continue;
    // Only the start is compared; the two names are looked up separately, so their order in the
    // list does not matter.
    EXPECT_TRUE(problem->starts_with(*c.problem)) << *problem;
    EXPECT_NE(problem->find("Klas"), std::string::npos) << *problem;
    EXPECT_NE(problem->find("Kantoor"), std::string::npos) << *problem;
  }
  // Once there is a default queue, the same "lp" is in order.
  ASSERT_TRUE(server_->AddQueue("Lokaal", true)) << server_->Log();
  EXPECT_EQ(PrintQueueProblem("lp"), std::nullopt);

  // Points CUPS at a socket that does not exist. The message must then be about the service, not
  // about a missing printer.
  setenv("CUPS_SERVER", (root_.path() / "no-server.sock").c_str(), 1);
  EXPECT_EQ(PrintQueueProblem("lp:Klas").value_or(""),
            "printer = lp:Klas: de printerdienst (CUPS) draait niet op deze computer");
}

TEST_F(PrinterTest, AMissingOrFailingPdfMakerIsADeviceFaultAndLeavesNoFile) {
  // The printer looks for parade-pdf in the program directory it is given, so a folder of the
  // test's own can hold a faulty one.
  const fs::path own_directory = root_.path() / "bin";
  fs::create_directory(own_directory);
  // Missing, failing, and one that says it succeeded with a PDF cut short.
  for (const std::string maker : {"", "#!/bin/sh\nprintf '%%PDF-1.5 half'\nexit 1\n",
                                  "#!/bin/sh\nprintf '%%PDF-1.5 half of it'\n"}) {
    SCOPED_TRACE(maker);
    if (!maker.empty()) {
      // The script stays in the folder from one round to the next and is overwritten, so the round
      // without a program has to come first.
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
  // On Linux every write to /dev/full fails for lack of space, so the PDF maker must notice the
  // write error and exit with 1.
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
  // The two entries are the folders a TemporaryRoot starts with; a printout that went through the
  // link would be a third.
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), {}), 2);  // data, pictures

  const fs::path fifo = root_.path() / "printer.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Printer file(*console_, root_.path(), kProgramDirectory, "file:" + fifo.string());
  file.PrintLine("x");
  // At once, not waiting for a reader; with or without one a FIFO is a device fault.
  ExpectFailure(failure::kDeviceFault, [&] { file.FormFeed(); });
  // A non-blocking open for reading returns without a writer. With a reader present a writer could
  // open the FIFO, so this round shows that it is refused for what it is.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  file.PrintLine("x");
  ExpectFailure(failure::kDeviceFault, [&] { file.FormFeed(); });
  close(reader);
}

// A shell's start-up file outside the root, as a parade.ini written on any computer of the
// class could name it: neither named nor reached through a link is it written.
TEST_F(PrinterTest, TheFilePrinterNeverWritesOutsideTheRoot) {
  const testing::TemporaryRoot home;
  const fs::path bashrc = home.path() / ".bashrc";
  home.Write(".bashrc", "alias ll='ls -l'\n");
  fs::create_symlink(bashrc, root_.path() / "printer.txt");
  fs::create_directory_symlink(home.path(), root_.path() / "thuis");
  // Four ways out: the full path, a path that climbs with "..", a link in the root to the file,
  // and a path through a linked folder.
  for (const std::string& destination :
       {"file:" + bashrc.string(), "file:../" + bashrc.filename().string(),
        "file:" + (root_.path() / "printer.txt").string(), std::string("file:thuis/.bashrc")}) {
    SCOPED_TRACE(destination);
    Printer printer(*console_, root_.path(), kProgramDirectory, destination);
    printer.PrintLine("     Overzicht van: $(touch PWNED)");
    // The failure number is left open, since the four routes need not fail alike; what counts is
    // that the file keeps its text.
    EXPECT_THROW(printer.FormFeed(), PlatformFailure);
    EXPECT_EQ(home.Read(".bashrc"), "alias ll='ls -l'\n");
  }
}

TEST_F(PrinterTest, AnUnwritableDestinationIsAFailure) {
  root_.Write("afdrukken", "a file where the folder should be");
  Printer pdf(*console_, root_.path(), kProgramDirectory, "pdf");
  pdf.PrintLine("x");
  ExpectFailure(failure::kPathNotFound, [&] { pdf.FormFeed(); });

  // The folder geen does not exist and is not made for the printout.
  Printer file(*console_, root_.path(), kProgramDirectory,
               "file:" + (root_.path() / "geen" / "printer.txt").string());
  file.PrintLine("x");
  ExpectFailure(failure::kPathNotFound, [&] { file.FormFeed(); });

  // The destination is itself a folder, which gives a different number from a missing one.
  Printer directory(*console_, root_.path(), kProgramDirectory,
                    "file:" + (root_.path() / "data").string());
  directory.PrintLine("x");
  ExpectFailure(failure::kPathFileAccessError, [&] { directory.FormFeed(); });

  // An unknown destination is accepted when the printer is made and fails only at the form feed.
  Printer unknown(*console_, root_.path(), kProgramDirectory, "fax");
  unknown.PrintLine("x");
  ExpectFailure(failure::kDeviceFault, [&] { unknown.FormFeed(); });
}

}  // namespace
}  // namespace parade
