// Printing from WDSPEL0 as a school meets it: a print queue that is checked when the program
// starts, the printout as a PDF on a real print server, and names that cannot act on the place
// a printout goes to.
#include <algorithm>
#include <filesystem>
#include <string>

#include "shared/png/indexed_png.h"
#include "tests/main/main_run.h"
#include "tests/support/print_server.h"
#include "tests/support/run_and_wait.h"

namespace parade::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class Printing : public MainRun {
 protected:
  void SetUp() override {
    Write("naam.dat", NameRecords({"ANNA"}));
    Write("data/1.dat", ResultBytes(3, 27, 95, 4, 30, 1, 14, 9, 3, 'j'));
  }
};

class PrintingToAQueue : public Printing {
 protected:
  void SetUp() override {
    Printing::SetUp();
    if (!PrintServer::Installed()) GTEST_SKIP() << "CUPS (cups-daemon, cups-client) missing";
    server_ = std::make_unique<PrintServer>();
    ASSERT_TRUE(server_->running()) << server_->Log();
  }
  std::unique_ptr<PrintServer> server_;
};

TEST_F(PrintingToAQueue, AQueueThatIsNotThereStopsTheProgramBeforeItStarts) {
  ASSERT_TRUE(server_->AddQueue("Klas")) << server_->Log();
  ASSERT_TRUE(server_->AddQueue("Kantoor")) << server_->Log();
  const std::string settings = (root() / "parade.ini").string();
  const struct {
    const char* printer;
    std::string message;
  } cases[] = {
      {"lp:Bestaatniet", "WDSPEL0: " + settings +
                             ": printer = lp:Bestaatniet: er is geen printer Bestaatniet (de "
                             "printers zijn: "},
      {"lp", "WDSPEL0: " + settings +
                 ": printer = lp: deze computer heeft geen standaardprinter; kies een printer "
                 "met printer = lp:NAAM (de printers zijn: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printer);
    SetSetting("printer", c.printer);
    // The program ends before its first screen: the script's first step is never taken.
    EXPECT_EQ(Play("shot @/main-menu\n"), 1);
    EXPECT_FALSE(Exists("shots/main-menu.png"));
    const std::string said = harness_output();
    EXPECT_NE(said.find(c.message), std::string::npos) << said;
    EXPECT_NE(said.find("Klas"), std::string::npos) << said;
    EXPECT_NE(said.find("Kantoor"), std::string::npos) << said;
  }
}

TEST_F(PrintingToAQueue, TheQueueGetsThePupilsOverviewAsAPdfUnderItsName) {
  ASSERT_TRUE(server_->AddQueue("Klas", true)) << server_->Log();
  SetSetting("printer", "lp");
  ASSERT_EQ(Play(kPrintTheFirstPupil + std::string("shot @/printed\n")), 0) << harness_output();
  const std::optional<PrintServer::Job> job = server_->AwaitJob("Klas", 30s);
  ASSERT_TRUE(job) << server_->Log();
  EXPECT_EQ(job->title, "Wimpelparade - overzicht ANNA");
  EXPECT_EQ(job->format, "application/pdf");
  EXPECT_TRUE(job->document.starts_with("%PDF-")) << job->document.substr(0, 20);
  // No notice of a folder: the printout is on the printer. The overview menu follows.
  EXPECT_TRUE(ReadIndexedPng(shots() / "printed.png") ==
              ReadIndexedPng(fs::path(PARADE_GOLDEN_DIR) / "Overview-overview-menu.png"));
}

// A name written into naam.dat by hand may hold anything: in the printout it can start no
// line or page, and a parade.ini cannot send the printout to a file outside the root.
TEST_F(Printing, ANameCannotActOnWhereThePrintoutGoes) {
  const TemporaryRoot home;
  home.Write(".bashrc", "alias ll='ls -l'\n");
  const std::string bashrc = (home.path() / ".bashrc").string();
  std::string name_record = "A\n$(touch PWN)\f\xe9";  // 17 characters, all a name may have
  name_record.resize(30, ' ');
  Write("naam.dat", name_record);

  SetSetting("printer", "file:" + bashrc);
  const std::string ini = Read("parade.ini");
  const auto line = std::count(ini.begin(), ini.begin() + ini.find("\nprinter = ") + 1, '\n') + 1;
  setenv("PARADE_ROOT", root().c_str(), 1);
  EXPECT_EQ(RunAndWait({fs::path(PARADE_PROGRAM_DIRECTORY) / "WDSPEL0"}, root() / "out.txt",
                       root() / "errors.txt"),
            2);
  EXPECT_EQ(Read("errors.txt"), "WDSPEL0: " + (root() / "parade.ini").string() + ", regel " +
                                    std::to_string(line) + ": printer = \"file:" + bashrc +
                                    "\": file: mag alleen naar een bestand in de map " +
                                    root().string() +
                                    " schrijven, zoals file:afdrukken/printer.txt\n");

  // Through a link in the root the printer fails as a printer does: the error screen.
  fs::create_symlink(bashrc, root() / "printout.txt");
  SetSetting("printer", "file:printout.txt");
  ASSERT_EQ(Play(kPrintTheFirstPupil + std::string("key space\n")), 0);
  EXPECT_NE(Text().find("In OPvraag is fout"), std::string::npos) << Text();
  EXPECT_EQ(home.Read(".bashrc"), "alias ll='ls -l'\n");

  fs::remove(root() / "printout.txt");
  SetSetting("credit", "Veilig op weg, Uitgeverij Wimpel, 1995");
  ASSERT_EQ(Play(kPrintTheFirstPupil), 0);
  EXPECT_EQ(Read("printout.txt"),
            "     Van Wimpeldaal tot Wimpelparade, Verkeersprogramma\n"
            "     Veilig op weg, Uitgeverij Wimpel, 1995\n"
            "     Overzicht van: A?$(touch PWN)??\n"
            "  \n"
            "     Datum     Spel (af)  Tijd    Poging  Goed  Fout\n"
            "      3-27-95   1     j   4:30     14       9     3\n"
            "\f");
}

}  // namespace
}  // namespace parade::testing
