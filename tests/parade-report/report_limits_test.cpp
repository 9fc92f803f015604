// parade-report on roots made as files: an empty class, a full class with every sign asked,
// names a spreadsheet would take for formulas, and files far larger than the system writes.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/signs/sign_catalogue.h"
#include "tests/parade-report/report_run.h"
#include "tests/support/run_and_wait.h"

namespace parade::testing {
namespace {

namespace fs = std::filesystem;

// A log line of the stall that first shows the sign.
std::string LogLine(const signs::Sign& sign, int stall, bool right) {
  return "1995-03-27 10:00:00 " + std::to_string(stall) + " " + std::string(sign.code) +
         (right ? " goed\n" : " fout\n");
}

int StallOf(const signs::Sign& sign) {
  const signs::Picture picture = signs::PictureOf(sign);
  const int stalls[] = {1, 2, 3, 4, 5, 6, 6, 7};  // the sheets in the order of the stalls
  return stalls[picture.sheet - signs::kSheets.data()];
}

// Grows the file to the size without writing its bytes: it reads as zero bytes.
void Sparse(const fs::path& file, off_t size) {
  ASSERT_EQ(truncate(file.c_str(), size), 0) << file;
}

using EmptyClass = Report;

TEST_F(EmptyClass, GivesOnePageThatSaysSo) {
  for (const bool with_name_file : {false, true}) {
    SCOPED_TRACE(with_name_file ? "naam.dat of blanks" : "no naam.dat");
    if (with_name_file) Write("naam.dat", std::string(30, ' '));
    MakeReport();
    EXPECT_EQ(PdfPages(), 1);
    const std::string pdf = PdfText();
    EXPECT_NE(pdf.find("Er zijn nog geen leerlingen bekend."), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("Blad 1 van 1"), std::string::npos) << pdf;
    EXPECT_EQ(CsvLines().size(), 1u);
  }
}

// 34 pupils, each asked every sign, some right and some wrong.
class FullClass : public Report {
 protected:
  void SetUp() override {
    std::string names;
    for (int k = 1; k <= 34; ++k) {
      std::string name = "LEERLING NUMMER " + std::to_string(k);
      name.resize(30, ' ');
      names += name;
      std::string log;
      for (const signs::Sign& sign : signs::kSigns) {
        const bool two = std::string_view(sign.code).find('-') != std::string_view::npos;
        log += LogLine(sign, StallOf(sign), (k + sign.code.size()) % 3 != 0);
        if (two) log += LogLine(sign, StallOf(sign), k % 2 == 0);
      }
      Write("data/" + std::to_string(k) + ".dat",
            ResultBytes(3, 27, 95, 4, 30, 1, 13, 9, 3, 'j') +
                ResultBytes(3, 28, 95, 2, 5, 2, 9, 8, 0, 'j'));
      Write("data/" + std::to_string(k) + ".log", log);
    }
    Write("naam.dat", names);
  }
};

TEST_F(FullClass, EveryPageHasItsNumber) {
  MakeReport({"--klas", "groep 6"});
  const int pages = PdfPages();
  ASSERT_GT(pages, 34);  // a page a pupil at least
  for (int page = 1; page <= pages; ++page) {
    const std::string text = PdfText(page);
    EXPECT_NE(text.find("Blad " + std::to_string(page) + " van " + std::to_string(pages)),
              std::string::npos)
        << "page " << page;
    EXPECT_NE(text.find("klassenrapport van groep 6"), std::string::npos) << "page " << page;
  }
}

TEST_F(FullClass, NoCodeOfOurOwnAppearsOnlyTheSignsRvvCodesAndDutchNames) {
  MakeReport();
  const std::string pdf = PdfText();
  std::string csv;
  for (const std::string& line : CsvLines()) csv += line + "\n";
  for (const signs::Sign& sign : signs::kSigns) {
    if (sign.code == sign.rvv) continue;
    EXPECT_EQ(pdf.find(sign.code), std::string::npos) << sign.code;
    EXPECT_EQ(csv.find(sign.code), std::string::npos) << sign.code;
  }
  for (const char* english : {"left", "right", "info", "except", "bicycle"}) {
    EXPECT_EQ(pdf.find(english), std::string::npos) << english;
    EXPECT_EQ(csv.find(english), std::string::npos) << english;
  }
  // Each sign is there by its Dutch name, with its RVV code where it has one.
  for (const signs::Sign& sign : signs::kSigns) {
    EXPECT_NE(csv.find(";" + signs::RvvName(sign) + ";" + std::string(sign.name) + ";"),
              std::string::npos)
        << sign.code;
  }
}

using Spreadsheet = Report;

TEST_F(Spreadsheet, ACellThatWouldBeAFormulaIsWrittenAsText) {
  Write("naam.dat", NameRecords({"=1+1", "+31 6 1234", "-2", "@SOM(A1)", "A=B", "JAN;PIET"}));
  MakeReport();
  const std::vector<std::string> lines = CsvLines();
  ASSERT_EQ(lines.size(), 1 + 6 * 52u);
  struct Case {
    const char* name;
    const char* cell;
  };
  const Case cases[] = {{"=1+1", "'=1+1"}, {"+31 6 1234", "'+31 6 1234"},
                        {"-2", "'-2"},     {"@SOM(A1)", "'@SOM(A1)"},
                        {"A=B", "A=B"},    {"JAN;PIET", "\"JAN;PIET\""}};
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    // The pupil's first row: number and name.
    EXPECT_TRUE(lines[1 + 52 * k].starts_with(std::to_string(k + 1) + ";" + cases[k].cell + ";"))
        << cases[k].name << ": " << lines[1 + 52 * k];
  }
  // Pupils who never played have a row for every sign too.
  EXPECT_NE(lines[1].find(";nog niet gevraagd;0;0;;;"), std::string::npos) << lines[1];
}

using HugeFiles = Report;

// Files that only a hand or a fault outside the system makes: the report reads what the main
// program reads, and says what it left out. Sparse, so they take no room on the disk; a report
// that read them whole would not finish within the test's time.
TEST_F(HugeFiles, AreReadOnlyAsFarAsTheMainProgramReadsThemAndTheReportSaysSo) {
  constexpr off_t kTwoGiB = off_t{2} << 30;
  std::string register_bytes;
  for (int k = 1; k <= 40; ++k) {
    std::string name = "KIND " + std::to_string(k);
    name.resize(30, ' ');
    register_bytes += name;
  }
  Write("naam.dat", register_bytes);
  Sparse(root() / "naam.dat", kTwoGiB);
  Write("data/1.dat", ResultBytes(3, 27, 95, 4, 30, 1, 13, 9, 3, 'j'));
  Sparse(root() / "data/1.dat", kTwoGiB);
  Write("data/2.dat", ResultBytes(3, 27, 95, 4, 30, 1, 13, 9, 3, 'j') + "\x03\x1b");
  Write("data/3.log", LogLine(*signs::FindSign("J8"), 1, true) + "1995-03-27 10:00:01 1 J8");
  Sparse(root() / "data/3.log", kTwoGiB);
  std::string long_log;
  while (long_log.size() < (std::size_t{3} << 20)) {
    long_log += LogLine(*signs::FindSign("D5-left"), 3, true);
  }
  Write("data/4.log", long_log);

  const std::string said = MakeReport();
  for (const char* text : {
           "naam.dat heeft meer dan 34 namen; alleen de eerste 34 zijn gelezen",
           "De resultaten van KIND 1 (1.dat) zijn meer dan 32.767 spellen; alleen de eerste "
           "32.767 zijn gelezen",
           "32.766 spellen van KIND 1 (1.dat) horen bij geen kraam",
           "Het laatste spel van KIND 2 (2.dat) is niet heel (2 van de 10 bytes)",
           "Het antwoordenbestand van KIND 3 (3.log) is te groot",
           "Het antwoordenbestand van KIND 4 (4.log) is te groot",
       }) {
    EXPECT_NE(said.find(text), std::string::npos) << text << "\n" << said;
  }
  const std::vector<std::string> lines = CsvLines();
  EXPECT_EQ(lines.size(), 1 + 34 * 52u);
  // What was read counts: KIND 3's first line, and of KIND 4's log what fits its cap.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "3;KIND 3;J8;gevaarlijk kruispunt;kent het;1;0;100;27-03-1995;1 "
                      "Pas op...-borden"),
            lines.end());
  const auto d5 = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("4;KIND 4;D5 linksaf;");
  });
  ASSERT_NE(d5, lines.end());
  const std::size_t lines_read =
      (std::size_t{2} << 20) / LogLine(*signs::FindSign("D5-left"), 3, true).size();
  EXPECT_NE(d5->find(";kent het;" + std::to_string(lines_read) + ";0;"), std::string::npos) << *d5;
  std::string pdf = PdfText();
  std::replace(pdf.begin(), pdf.end(), '\n', ' ');
  EXPECT_NE(pdf.find("Niet meegeteld"), std::string::npos);
  EXPECT_NE(pdf.find("(3.log) is te groot: alleen het begin is gelezen (1 regel)"),
            std::string::npos);
}

using UnkeptAnswersNote = Report;

// A game whose log could not be written leaves a note (the game's own tests show it is
// written); the report names those games, so that the teacher knows the signs count less.
TEST_F(UnkeptAnswersNote, NamesTheGamesWhoseAnswersWereNotKept) {
  Write("naam.dat", "ANNA                          BRAM                          ");
  Write("data/1.onv", "1995-03-27 10:20:10 3\ngarbled\n1995-03-28 09:00:00 1\n1995-03-2");
  const std::string said = MakeReport();
  EXPECT_NE(said.find("Van ANNA zijn de antwoorden van 2 spellen niet bewaard"), std::string::npos)
      << said;
  EXPECT_EQ(said.find("Van BRAM"), std::string::npos) << said;
  std::string pupil_page = PdfText(3);
  std::replace(pupil_page.begin(), pupil_page.end(), '\n', ' ');
  EXPECT_NE(pupil_page.find("Antwoorden niet bewaard: kraam 3 op 27-03-1995 vanaf 10:20:10, "
                            "kraam 1 op 28-03-1995 vanaf 09:00:00."),
            std::string::npos)
      << pupil_page;
}

using Usage = Report;

TEST_F(Usage, HelpGoesToStandardOutputAndSucceeds) {
  const fs::path out = root() / "help.txt", errors = root() / "help-errors.txt";
  EXPECT_EQ(RunAndWait({PARADE_REPORT, "--help"}, out, errors), 0);
  EXPECT_TRUE(Read("help.txt").starts_with("gebruik: parade-report")) << Read("help.txt");
  EXPECT_EQ(Read("help-errors.txt"), "");
  // A wrong call says how it is called, on standard error, and fails.
  EXPECT_EQ(RunAndWait({PARADE_REPORT, "--kleur", root().string()}, out, errors), 2);
  EXPECT_TRUE(Read("help-errors.txt").starts_with("gebruik: parade-report"));
}

}  // namespace
}  // namespace parade::testing
